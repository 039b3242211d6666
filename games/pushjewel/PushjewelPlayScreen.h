#pragma once
// Pushjewel's game screen: the board, its ring and corner markers drawn from
// the match, and every move played step by step after the rules resolved it:
// the slide, the push, groups fading away with their score, the misses and
// cleared-colour messages, new gems, and the board fading out at the end.
// With gameplay effects OFF every step completes at once; HIGH adds
// particles and floating texts.

#include "games/pushjewel/PushjewelMatch.h"
#include "games/shell/GameCanvas.h"
#include "games/shell/GameScreen.h"
#include "games/shell/Particles.h"
#include "games/shell/ShellLook.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvela {

class PushjewelPlayScreen : public GameScreen {
public:
    enum Phase { ENTERING = 0, WAITING, SLIDING, PUSHING, REMOVING, NEW_GEMS, ENDING, ENDED };

    static constexpr int SLIDE_PIXELS_PER_SECOND = 600;
    static constexpr int ENTERING_MS = 500;
    static constexpr int REMOVE_MS = 260;
    static constexpr int REMOVE_STAGGER_MS = 35;
    static constexpr int NEW_GEM_MS = 140;
    static constexpr int NEW_GEM_STAGGER_MS = 60;
    static constexpr int ENDING_MS = 700;
    static constexpr int MESSAGE_MS = 2600;
    static constexpr int FLOATING_TEXT_MS = 900;

    struct Callbacks {
        std::function<void()> left;                      // the menu button while waiting
        std::function<void(PushjewelOutcome)> game_over; // after the board faded out
    };

    // look.effects is the interface's; gameplay_effects (0 to 2) and the gem
    // looks (per colour 1 to 6) are read when drawing.
    PushjewelPlayScreen(GameCanvas& canvas, const ShellLook& look, GameRandom& random,
                        PushjewelMatch& match, const std::uint8_t& gameplay_effects,
                        const std::array<std::uint8_t, 6>& gem_looks, Callbacks callbacks);

    // What to show when the screen enters: the game's title and, at a new
    // SHOOT-OUT game, the misses left.
    void SetOpening(PushjewelMissesNotice notice) { m_opening_notice = std::move(notice); }

    void Enter() override;
    void Tick(int elapsed_ms) override;
    void PenDown(int x, int y) override;
    void MenuButton() override;
    bool CanClose() override;

    // Milliseconds since the screen was made, as the ARCADE timer counts them.
    std::uint32_t Clock() const { return m_clock_ms; }
    bool IsMoving() const;
    // What the board shows at a cell now (0 for nothing).
    int ShownAt(PushjewelCell cell) const;

private:
    struct Sprite {
        int colour = 0;
        Point from;
        Point to;
        int start_ms = 0;
        int duration_ms = 0;
    };
    struct FloatingText {
        std::string text;
        int x = 0;
        int y = 0;
        int age_ms = 0;
        int life_ms = 0;
        bool rises = true;
        bool large = false; // in the title font
    };
    struct Glow {
        PushjewelCell cell;
        int start_ms = 0;
        int duration_ms = 0;
    };

    bool Animates() const;
    bool Sparkles() const;
    void SyncFromMatch();
    void Launch(PushjewelCell cell);
    void StartSliding();
    void StartPushing();
    void StartRemoving();
    void StartNewGems();
    void FinishMove();
    void AdvancePhase();
    void ShowNotices();
    void AddFloatingText(const std::string& text, int x, int y, int life_ms, bool rises);

    int GemPicture(int colour) const;
    Point SpritePosition(const Sprite& sprite) const;
    int CellOpacity(PushjewelCell cell) const;
    Rect DynamicArea() const;
    Rect TextArea(const FloatingText& text) const;
    Rect BandOf(const FloatingText& text) const;
    void Redraw(const Rect& area);
    void DrawCell(PushjewelCell cell);
    void DrawGem(int colour, Point at, int opacity);
    void MarkCell(PushjewelCell cell);

    GameCanvas& m_canvas;
    const ShellLook& m_look;
    GameRandom& m_random;
    PushjewelMatch& m_match;
    const std::uint8_t& m_gameplay_effects;
    const std::array<std::uint8_t, 6>& m_gem_looks;
    Callbacks m_callbacks;

    std::array<std::array<int, PushjewelBoard::SIZE>, PushjewelBoard::SIZE> m_shown{};
    std::optional<PushjewelMove> m_move;
    std::optional<PushjewelMissesNotice> m_opening_notice;
    std::vector<Sprite> m_sprites;
    std::vector<PushjewelCell> m_fading_out; // the removed groups, in scoring order
    std::vector<PushjewelNewGem> m_fading_in;
    std::vector<Glow> m_glows;
    std::vector<FloatingText> m_texts;
    std::optional<FloatingText> m_message;
    Particles m_particles;
    Rect m_pending;      // static changes still to redraw
    Rect m_last_dynamic; // what moved in the last tick
    std::uint32_t m_clock_ms = 1;
};

} // namespace orvela
