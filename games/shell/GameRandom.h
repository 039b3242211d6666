#pragma once
// The source of chance of the games' rules, injected so that tests can play a
// fixed sequence.

namespace orvela {

class GameRandom {
public:
    virtual ~GameRandom() = default;
    // A value in [0, bound); 0 when bound is 1 or less.
    virtual int Below(int bound) = 0;
};

} // namespace orvela
