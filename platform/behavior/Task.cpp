// Task bases: the parts that need the tree.
#include "behavior/Task.h"

#include "behavior/Tree.h"

#include <algorithm>
#include <new>

namespace BT {

// ---- [Task storage]
//
// Each task is preceded by a small header that says where it came from, so deleting a
// task works the same whichever way it was made.

namespace {

// The alignment also pads the header's size to a multiple of it, so a task placed right after the
// header is itself aligned for any standard type.
struct alignas(std::max_align_t) TaskHeader {
    bool InStorage;
};
constexpr std::size_t kHeaderSize = sizeof(TaskHeader);
constexpr std::size_t kAlignment = alignof(std::max_align_t);
constexpr std::size_t kBlockSize = 64 * 1024;

thread_local TaskStorage* currentStorage = nullptr;

// With an alignment of 16, 40 becomes 48 and 48 stays 48.
std::size_t RoundUp(const std::size_t size) { return (size + kAlignment - 1) / kAlignment * kAlignment; }

}  // namespace

// Frees the raw blocks without running task destructors. Tasks must be deleted first, since their
// delete still reads the header inside a block.
TaskStorage::~TaskStorage() {
    for (std::byte* const block : blocks_) ::operator delete(block);
}

// Scopes nest per thread: each one remembers the storage it replaces and must end in reverse order
// of creation.
TaskStorage::Scope::Scope(TaskStorage& storage) : previous_(currentStorage) { currentStorage = &storage; }

TaskStorage::Scope::~Scope() { currentStorage = previous_; }

TaskStorage* TaskStorage::Current() { return currentStorage; }

void* TaskStorage::Allocate(const std::size_t size) {
    const std::size_t needed = RoundUp(size);
    // Only the last block is filled; what is left of it is abandoned when a request does not fit.
    // A request above kBlockSize gets a block of exactly its own size.
    if (blocks_.empty() || blockSize_ - used_ < needed) {
        blockSize_ = std::max(kBlockSize, needed);
        blocks_.push_back(static_cast<std::byte*>(::operator new(blockSize_)));
        used_ = 0;
    }
    std::byte* const memory = blocks_.back() + used_;
    used_ += needed;
    return memory;
}

void* Task::operator new(const std::size_t size) {
    TaskStorage* const storage = TaskStorage::Current();
    void* const memory = storage ? storage->Allocate(kHeaderSize + size) : ::operator new(kHeaderSize + size);
    auto* const header = new (memory) TaskHeader{storage != nullptr};
    return reinterpret_cast<std::byte*>(header) + kHeaderSize;
}

void Task::operator delete(void* const memory) {
    if (memory == nullptr) return;
    auto* const header = reinterpret_cast<TaskHeader*>(static_cast<std::byte*>(memory) - kHeaderSize);
    // Memory from a storage is not reused here; it stays taken until the storage itself is
    // destroyed.
    if (!header->InStorage) ::operator delete(header);
}

// ---- [Task]

const std::string& Task::FriendlyName() const {
    // Static, so the returned reference stays valid for a task without a tree.
    static const std::string none;
    return tree_ ? tree_->NodeName(nodeIndex_) : none;
}

Engine::GameObject* Task::GetGameObject() const {
    const TreeHost* const host = tree_ ? tree_->Host() : nullptr;
    return host ? host->TreeObject() : nullptr;
}

float Task::DeltaTime() const { return tree_ ? tree_->DeltaTime() : 0.0f; }

float Task::TreeTime() const { return tree_ ? tree_->Time() : 0.0f; }

Engine::RoutineHandle Task::StartRoutine(Engine::Routine routine) {
    TreeHost* const host = tree_ ? tree_->Host() : nullptr;
    // Without a host the routine is dropped unstarted and the caller gets a default handle.
    if (!host) return {};
    return host->StartTreeRoutine(std::move(routine));
}

void Task::StopRoutine(const Engine::RoutineHandle handle) {
    if (TreeHost* const host = tree_ ? tree_->Host() : nullptr) host->StopTreeRoutine(handle);
}

// A parent without children yields 0.
float ParentTask::GetUtility() {
    float sum = 0.0f;
    for (Task* const child : children_) sum += child->GetUtility();
    return sum;
}

void Decorator::OnConditionalAbort(const int childIndex) {
    (void)childIndex;
    // Both fields are reset together, so no result of the aborted child remains.
    childFinished_ = false;
    childStatus_ = TaskStatus::Inactive;
}

}  // namespace BT
