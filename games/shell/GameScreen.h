#pragma once
// One screen of a game (menu, play, options, ...): it receives the pen, the
// menu button and ticks while it is current, and moves through numbered
// phases of its own. Leaving is asked for by the director; the screen plays
// its leaving animation and reports when it is done.

namespace orvela {

class GameScreen {
public:
    virtual ~GameScreen() = default;

    // Makes the screen current from its first phase.
    void Activate() {
        m_leaving = false;
        SetState(0);
        Enter();
    }
    // Becomes current: draws itself and starts its entering animation.
    virtual void Enter() = 0;
    virtual void Tick(int elapsed_ms) = 0;
    virtual void PenDown(int /*x*/, int /*y*/) {}
    virtual void PenUp(int /*x*/, int /*y*/) {}
    virtual void MenuButton() {}
    virtual bool CanClose() { return true; }
    // Starts the leaving animation; HasLeft turns true when it is over.
    virtual void BeginLeaving() { m_leaving = true; }
    virtual bool HasLeft() const { return m_leaving; }

    int State() const { return m_phase; }
    // Moves to a phase; the time spent in it starts again at 0.
    void SetState(int phase) {
        m_phase = phase;
        m_phase_ms = 0;
    }

protected:
    int PhaseTime() const { return m_phase_ms; }
    void AddPhaseTime(int elapsed_ms) { m_phase_ms += elapsed_ms; }
    bool IsLeaving() const { return m_leaving; }

private:
    int m_phase = 0;
    int m_phase_ms = 0;
    bool m_leaving = false;
};

} // namespace orvela
