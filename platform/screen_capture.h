#pragma once

// Screen captures: a rectangle of the finished frame as an 8-bit RGB picture, and saving one as a PNG
// without stalling a frame.
//
//   Routine SaveTracing(...) {              // a frame routine of some component
//     co_await EndOfFrame{};                // the frame is drawn, GUI included
//     Image shot = captureScreen(engine(), {x, 0, w, h});
//     auto saved = writer.save(std::move(shot), folder / "Lvl_3.png");  // encoded and written off the frame
//     co_await saved;                       // resumes in the first frame after the file is complete
//     if (!saved->ok()) ...
//   }
//
// saveScreenCapture() is that routine, ready made.

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/image.h"
#include "engine/routine.h"
#include "platform/image_writer.h"
#include "platform/sdl_renderer.h"

namespace lawh {

class Engine;

// `source` (screen pixels, origin bottom-left) of the frame the engine's SdlRenderer drew last, rows top
// to bottom, cut to the screen. Read it once the frame is finished: in a routine step after
// co_await EndOfFrame{}. Empty when the engine has no SdlRenderer or the rectangle lies off the screen.
Image captureScreen(Engine& engine, PixelRect source);

// A frame routine: waits for the end of the frame, reads `source`, has `writer` encode and write it to
// `file` (atomically, on its worker thread) and waits for that; then tells `done` how it went (a capture
// that read nothing reports an error without writing). `engine` and `writer` must outlive the routine.
Routine saveScreenCapture(Engine& engine, PixelRect source, std::filesystem::path file, ImageWriter& writer,
                          std::function<void(const ImageSaveOperation&)> done = {});

}  // namespace lawh
