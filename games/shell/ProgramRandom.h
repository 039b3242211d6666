#pragma once
// The games' chance in the program: the program's one random sequence.

#include "engine/RandomGenerator.h"
#include "games/shell/GameRandom.h"

namespace orvela {

class ProgramRandom : public GameRandom {
public:
    int Below(int bound) override { return bound <= 1 ? 0 : RandomGenerator::Next() % bound; }
};

} // namespace orvela
