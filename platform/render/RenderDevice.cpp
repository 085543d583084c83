// The screen batch and the null device.
#include "render/RenderDevice.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "engine/Log.h"

namespace Engine {

namespace {

// Numbers the devices and lists the living ones, gathers a frame's screen triangles, and records
// draws for the null device. A device enters its serial when constructed and removes it when
// destroyed, under one mutex, so IsAlive can answer from any thread. Serials start at 1, which
// leaves a mesh's initial 0 matching no device.
std::atomic<uint32_t> nextSerial{1};

// The serials of the devices that exist now, whichever world or thread made them. Never
// destroyed: textures and meshes held in statics ask it as the program ends.
struct LiveDevices {
    std::mutex mutex;
    std::vector<uint32_t> serials;
};
LiveDevices& Live() {
    static LiveDevices* const live = new LiveDevices;
    return *live;
}

}  // namespace

// Relaxed order is enough, as the counter only has to hand out distinct numbers; the list has its
// own lock.
RenderDevice::RenderDevice() : serial_(nextSerial.fetch_add(1, std::memory_order_relaxed)) {
    LiveDevices& live = Live();
    const std::lock_guard lock(live.mutex);
    live.serials.push_back(serial_);
}

RenderDevice::~RenderDevice() {
    LiveDevices& live = Live();
    const std::lock_guard lock(live.mutex);
    std::erase(live.serials, serial_);
}

bool RenderDevice::IsAlive(const uint32_t serial) {
    LiveDevices& live = Live();
    const std::lock_guard lock(live.mutex);
    return std::find(live.serials.begin(), live.serials.end(), serial) != live.serials.end();
}

ScreenBatch::ScreenBatch() {
    vertices_.reserve(4096);
    indices_.reserve(8192);
    commands_.reserve(256);
}

void ScreenBatch::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    sorted_ = true;
}

void ScreenBatch::Submit(const Texture2D* const texture, const std::span<const ScreenVertex> vertices,
                         const std::span<const uint32_t> indices, const int32_t sortOrder, const RectInt* const clip) {
    if (indices.empty() || vertices.empty()) return;
    // Checked before anything is appended, so a dropped submission leaves the batch untouched.
    for (const uint32_t i : indices) {
        if (i >= vertices.size()) {
            Log::Error("Screen triangles: an index lies past the vertices; the submission is dropped");
            return;
        }
    }
    // Both offsets are read before the buffers grow. With 4 vertices and 6 indices held, the next
    // submission's index 0 is stored as 4 and its command starts at 6.
    const auto base = static_cast<uint32_t>(vertices_.size());
    const auto first = static_cast<uint32_t>(indices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (const uint32_t i : indices) indices_.push_back(base + i);
    // The clip is copied, but the texture is kept as a pointer and must live until the batch is
    // drawn.
    Command command{texture, sortOrder, static_cast<uint32_t>(commands_.size()), first,
                    static_cast<uint32_t>(indices.size()), clip != nullptr, clip != nullptr ? *clip : RectInt{}};
    // Comparing with the last command suffices, since it has the highest order while the list is
    // sorted. Orders 0, 5, 5 stay sorted; a following 3 does not.
    if (!commands_.empty() && commands_.back().sortOrder > sortOrder) sorted_ = false;
    commands_.push_back(command);
}

std::span<const ScreenBatch::Command> ScreenBatch::Sorted() {
    if (!sorted_) {
        // Sequence numbers make the order total, so the unstable sort allocates nothing.
        std::sort(commands_.begin(), commands_.end(), [](const Command& a, const Command& b) {
            return a.sortOrder != b.sortOrder ? a.sortOrder < b.sortOrder : a.sequence < b.sequence;
        });
        sorted_ = true;
    }
    // The span views the command list itself, so a later Submit or Clear can invalidate it.
    return commands_;
}

NullRenderDevice::NullRenderDevice() {
    draws_.reserve(1024);
    shadowDraws_.reserve(1024);
    views_.reserve(8);
}

void NullRenderDevice::BeginFrame(int32_t, int32_t, const Color&) {
    screen_.Clear();
    draws_.clear();
    shadowDraws_.clear();
    views_.clear();
    skyboxes_ = 0;
    drawCount_ = 0;
}

void NullRenderDevice::BeginView(const ViewSetup& view) { views_.push_back(view); }

void NullRenderDevice::Draw(const DrawItem& item) {
    ++drawCount_;
    (inShadowPass_ ? shadowDraws_ : draws_).push_back(item);
}

void NullRenderDevice::EndFrame() {
    screen_.Sorted();
    ++framesEnded_;
}

}  // namespace Engine
