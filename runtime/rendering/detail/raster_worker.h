// Rasterising picture bands away from the frame. A zoom asks for sharper
// bands while it runs; made on a thread of their own, they never stall a
// frame, and a band that is ready stands in meanwhile. The worker only sees a
// picture's immutable source, never the picture, and its results are picked
// up on the main thread. Without the thread (headless, for the same pixels on
// every run) a request is served at once.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/math/vec.h"
#include "runtime/rendering/image.h"
#include "runtime/rendering/picture_band.h"

namespace rt::detail {

// What a picture is drawn from, fixed once it is loaded.
struct PictureSource {
    std::string svg;                      // an SVG document, or
    std::shared_ptr<const Image> bitmap;  // a decoded PNG
    Vec2 natural;                         // pixels
};

// How a raster is made: for the frame that waits for it, on every core; in
// the background, on all but one core at low priority, so that the frames
// going on meanwhile keep a core and come first.
enum class RasterUrgency { Now, Background };

// The band's raster; none when the document cannot be rasterised at that
// size. Safe on any thread.
std::shared_ptr<const Image> rasterize(const PictureSource& source, PictureBand band,
                                       RasterUrgency urgency = RasterUrgency::Now);

class RasterWorker {
public:
    struct Done {
        std::uint64_t serial;  // the picture's
        PictureBand band;
        std::shared_ptr<const Image> image;  // none when it failed
    };

    RasterWorker() = default;
    ~RasterWorker();
    RasterWorker(const RasterWorker&) = delete;
    RasterWorker& operator=(const RasterWorker&) = delete;

    // Off by default; turning it off finishes what was asked first.
    void setThreaded(bool threaded);
    bool threaded() const { return thread_.joinable(); }

    // Asks for a band unless it is asked for already.
    void request(std::uint64_t serial, PictureBand band, std::shared_ptr<const PictureSource> source);
    // Asked for and not finished.
    bool busy() const;
    // Moves the finished bands to `out`.
    void takeFinished(std::vector<Done>& out);

private:
    struct Job {
        std::uint64_t serial;
        PictureBand band;
        std::shared_ptr<const PictureSource> source;
    };

    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::vector<Job> working_;  // taken from the queue, not yet finished
    std::vector<Done> done_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace rt::detail
