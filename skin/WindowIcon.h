#pragma once
// The picture a window shows on the desktop as its icon, made from a frame of a
// loaded picture: the frame's pixels, with its transparency plane turned into
// alpha. A frame without a plane is opaque except for its colour key, if it
// has one, which becomes invisible.

#include "platform/NativeWindow.h"
#include "skin/Surface.h"

namespace orvela {

// An empty (not valid) picture for an empty frame.
IconPicture WindowIconFrom(const Surface& frame);

} // namespace orvela
