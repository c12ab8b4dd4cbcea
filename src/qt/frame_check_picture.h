// The picture of a checked camera frame, as `starwick-cli check --png` writes it and the
// frame check window shows it: the frame stretched for the eye, its centre (a blue cross),
// the target's track across it with a dot at each whole minute (yellow) and the target at
// the event (a red circle); the frame's first row at the top.
#pragma once

#include <QImage>
#include <filesystem>

#include "platform/frame_solver.h"
#include "pointing/frame_check.h"

namespace platform {

// The frame's pixels through the solver's reader (FITS), else as a picture file (PNG or
// JPEG); a null image when the file cannot be read.
QImage FrameCheckPicture(FrameSolver& solver, const std::filesystem::path& frame, const pointing::FrameCheck& c);

}  // namespace platform
