/*
 * Makes picture bands from a bitmap or an SVG document, either at once in the caller or on one
 * background thread. A job moves from the queue to the working list to the finished list, all
 * guarded by one mutex that is released while the raster is made. The caller collects results with
 * takeFinished, whichever way they were made.
 */
#include "runtime/rendering/detail/raster_worker.h"

#include <SDL.h>

#include <algorithm>

#include "runtime/rendering/detail/pixel_ops.h"
#include "runtime/rendering/detail/svg_raster.h"
#include "runtime/rendering/detail/usable_cores.h"

namespace rt::detail {

std::shared_ptr<const Image> rasterize(const PictureSource& source, PictureBand band, RasterUrgency urgency)
{
    const auto [width, height] = bands::pixelsOf(source.natural, band);
    if (source.bitmap) {
        // At its own size the decoded bitmap is shared, not copied.
        if (width == source.bitmap->width() && height == source.bitmap->height()) return source.bitmap;
        return std::make_shared<Image>(resample(*source.bitmap, width, height));
    }
    const bool background = urgency == RasterUrgency::Background;
    // With 8 cores a background raster is split for 7; on a single core the max keeps the count at
    // 1.
    const int cores = background ? std::max(1, usableCores() - 1) : usableCores();
    Image image = rasterizeSvg(source.svg, width, height, svgStripCount(width, height, cores),
                               background ? StripPriority::Low : StripPriority::Normal);
    if (image.empty()) return nullptr;
    return std::make_shared<Image>(std::move(image));
}

RasterWorker::~RasterWorker()
{
    // At exit nobody waits for what is still asked for: only the band in hand is finished.
    {
        std::lock_guard lock(mutex_);
        queue_.clear();
    }
    // Joins the thread before the members it uses are destroyed.
    setThreaded(false);
}

void RasterWorker::setThreaded(bool threaded)
{
    if (threaded == this->threaded()) return;
    if (threaded) {
        // No worker runs at this point, so the flag needs no lock; it must be cleared before the
        // thread starts, or a restarted worker would leave as soon as its queue was empty.
        stopping_ = false;
        thread_ = std::thread([this] { run(); });
        return;
    }
    {
        // Set under the lock so the worker cannot test the flag, miss the notify and then sleep
        // forever, which would hang the join.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void RasterWorker::request(std::uint64_t serial, PictureBand band, std::shared_ptr<const PictureSource> source)
{
    if (!threaded()) {
        std::shared_ptr<const Image> image = rasterize(*source, band);
        std::lock_guard lock(mutex_);
        done_.push_back({serial, band, std::move(image)});
        return;
    }
    {
        std::lock_guard lock(mutex_);
        auto same = [&](const Job& j) { return j.serial == serial && j.band == band; };
        // The working list is searched too, because the band in hand has already left the queue.
        // Finished bands waiting to be collected do not count as asked for.
        if (std::any_of(queue_.begin(), queue_.end(), same) || std::any_of(working_.begin(), working_.end(), same))
            return;
        queue_.push_back({serial, band, std::move(source)});
    }
    wake_.notify_one();
}

bool RasterWorker::busy() const
{
    std::lock_guard lock(mutex_);
    return !queue_.empty() || !working_.empty();
}

void RasterWorker::takeFinished(std::vector<Done>& out)
{
    std::lock_guard lock(mutex_);
    for (Done& d : done_) out.push_back(std::move(d));
    done_.clear();
}

void RasterWorker::run()
{
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, with nothing left to do
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // A copy, since the job itself is still read below without the lock.
        working_.push_back(job);
        lock.unlock();
        std::shared_ptr<const Image> image = rasterize(*job.source, job.band, RasterUrgency::Background);
        lock.lock();
        // Leaving the working list and joining the finished one happen under one lock, so once
        // busy() turns false the result is there to take. A failed raster is delivered too, as a
        // null image.
        std::erase_if(working_, [&](const Job& j) { return j.serial == job.serial && j.band == job.band; });
        done_.push_back({job.serial, job.band, std::move(image)});
    }
}

}  // namespace rt::detail
