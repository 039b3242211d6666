#pragma once
// Orbzap's game screen: the field, the launcher, the spare-shot display, the
// score and the mode label, and every shot played step by step after the rules
// resolved it: the flight along the computed path, wobbles, the burst one bubble
// after another, loose bubbles falling, the score counting up, new rows sliding
// in from above, and the field falling away at the end. A press shows the aim;
// lifting the pen fires.

#include "games/orbzap/OrbzapFlight.h"
#include "games/orbzap/OrbzapMatch.h"
#include "games/shell/GameCanvas.h"
#include "games/shell/GameScreen.h"
#include "games/shell/Particles.h"
#include "games/shell/ShellLook.h"

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvela {

class OrbzapPlayScreen : public GameScreen {
public:
    enum Phase { ENTERING = 0, AIMING, FLYING, BURSTING, NEW_ROWS, SETTLING, ENDING, ENDED };

    static constexpr int TICK_MS = 30;
    static constexpr int ENTERING_MS = 450;
    static constexpr int BURST_STAGGER_MS = 45;
    static constexpr int BURST_MS = 220;
    static constexpr int ROW_SLIDE_MS = 180;
    static constexpr int WOBBLE_MS = 420;
    static constexpr int MESSAGE_MS = 1600;
    static constexpr int GRAVITY = 900; // pixels per second per second

    struct Callbacks {
        std::function<void()> left;                    // the menu button while aiming
        std::function<void(OrbzapOutcome)> round_over; // after the field fell away
    };

    // The bubble looks (per colour 1 to 6) and detail flag are read when drawing.
    OrbzapPlayScreen(GameCanvas& canvas, const ShellLook& look, GameRandom& random,
                     OrbzapMatch& match, const std::array<std::uint8_t, 6>& bubble_looks,
                     const bool& detailed_effects, Callbacks callbacks);

    void Enter() override;
    void Tick(int elapsed_ms) override;
    void PenDown(int x, int y) override;
    void PenUp(int x, int y) override;
    void MenuButton() override;
    bool CanClose() override { return !IsBusy(); }

    // A shot is under way: the screen takes no shot and the window stays.
    bool IsBusy() const { return State() != AIMING && State() != ENTERING; }
    int ShownScore() const { return m_score_shown; }
    const OrbzapGrid& ShownGrid() const { return m_shown; }

private:
    struct Falling {
        int colour = 0;
        double x = 0; // centre
        double y = 0;
        double speed_x = 0;
        double speed_y = 0;
        int delay_ms = 0;
    };
    struct ScoreStep {
        int due_ms = 0;
        int increment = 0;
    };
    struct Wobble {
        OrbzapCell cell;
        int start_ms = 0;
    };

    void SyncFromMatch();
    void Fire(int x, int y);
    void PlayLoss(const OrbzapSpareDisplay& display);
    void StartBurst();
    void QueueCutOff(const OrbzapCutOff& cut_off, int first_increment_ms, int increment_ms);
    void StartNewRows();
    void AddNextRow();
    void StartSettling();
    void FinishTurn();
    void StartEnding();
    void Shake(OrbzapCell cell);
    void ShowMessage(std::string text);

    int BubblePicture(int colour) const;
    Point WobbleOffset(OrbzapCell cell) const;
    Rect BubbleArea(int centre_x, int centre_y) const;
    Rect FieldArea() const;
    Rect StripArea() const;
    Rect DynamicArea() const;
    void Redraw(const Rect& area);
    void DrawBubble(int colour, int centre_x, int centre_y, int opacity = GameCanvas::FULL_OPACITY);
    void DrawStrip();

    GameCanvas& m_canvas;
    const ShellLook& m_look;
    GameRandom& m_random;
    OrbzapMatch& m_match;
    const std::array<std::uint8_t, 6>& m_bubble_looks;
    const bool& m_detailed_effects;
    Callbacks m_callbacks;

    OrbzapGrid m_shown;
    int m_launcher_shown = 0;
    OrbzapSpareDisplay m_display_shown;
    int m_score_shown = 0;
    std::optional<OrbzapShot> m_shot;
    std::optional<OrbzapFlight> m_flight;
    std::optional<OrbzapPath> m_aim;
    std::vector<OrbzapCell> m_bursting;
    std::vector<Falling> m_falling;
    std::deque<ScoreStep> m_score_steps;
    std::vector<Wobble> m_wobbles;
    std::deque<OrbzapNewRows> m_batches; // rows still to come, batch by batch
    std::size_t m_next_row = 0;          // in the first batch
    int m_row_offset = 0; // pixels the field is drawn above its place while a row slides in
    Particles m_particles;
    std::string m_message;
    int m_message_ms = 0;
    int m_clock_ms = 0;
    bool m_pen_down = false;
    Rect m_pending;
    Rect m_last_dynamic;
};

} // namespace orvela
