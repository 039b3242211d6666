#pragma once
// Opt-in timing of presented frames, for the whole-program benchmarks. With
// ORVELA_TRACE_FIRST_FRAME=1 in the environment the first frame that any shown
// window of the process puts on the screen is reported once on standard error
// as "first-frame SECONDS"; with ORVELA_TRACE_FRAMES=1 every such frame as
// "frame SECONDS". SECONDS is CLOCK_MONOTONIC, the clock every process of the
// machine shares, so a driver can subtract its own readings.

namespace orvela {

class FrameTrace {
public:
    // Called after a frame reached the X server.
    static void NotePresented();
};

} // namespace orvela
