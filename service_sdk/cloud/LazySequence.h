#pragma once
// Lattice::Helpers::LazySequence<T>: the lists the library returns, read lazily.
//
//   for (const auto& score : board->GlobalScores()) { ... }   // one pass, one library call
//
// Making a sequence calls nothing. Each begin() starts a new pass, which asks the library
// at its first step; the pass ends after its last element, when its reader stops early, or
// when an error cuts it short, and whichever way it ends, what the pass holds of the library
// (an owned handle array) is handed back exactly once, when the last iterator over it goes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <type_traits>
#include <memory>
#include <utility>
#include <vector>

#include "bridge/Caches.h"
#include "bridge/PluginHelpers.h"

namespace Lattice::Helpers {

// One pass over a sequence: Next gives the elements in order and false after the last.
template <class T>
class SequencePass {
public:
    virtual ~SequencePass() = default;
    virtual bool Next(std::shared_ptr<T>& element) = 0;
};

template <class T>
class LazySequence {
public:
    using Start = std::function<std::shared_ptr<SequencePass<T>>()>;

    explicit LazySequence(Start start) : start_(std::move(start)) {}

    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::shared_ptr<T>;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = const value_type&;

        Iterator() = default;
        explicit Iterator(std::shared_ptr<SequencePass<T>> pass) : pass_(std::move(pass)) { Advance(); }
        reference operator*() const { return current_; }
        pointer operator->() const { return &current_; }
        Iterator& operator++() {
            Advance();
            return *this;
        }
        // Only the end of a pass compares equal to the end.
        bool operator==(const Iterator& other) const { return pass_ == other.pass_; }

    private:
        void Advance() {
            if (pass_ && !pass_->Next(current_)) {
                pass_.reset();
                current_.reset();
            }
        }
        std::shared_ptr<SequencePass<T>> pass_;
        std::shared_ptr<T> current_;
    };

    Iterator begin() const { return Iterator(start_()); }
    Iterator end() const { return Iterator(); }

    // Every element of one full pass.
    std::vector<std::shared_ptr<T>> ToVector() const {
        std::vector<std::shared_ptr<T>> all;
        for (const auto& element : *this) all.push_back(element);
        return all;
    }

private:
    Start start_;
};

// A pass over a native handle array: fetched at the first step, each handle wrapped, the
// array handed back when the pass goes (for arrays the caller owns), and `onComplete`
// (the purge of a tracked cache) run once after the last handle.
template <class T>
class NativeArrayPass final : public SequencePass<T> {
public:
    struct Hooks {
        std::function<const intptr_t*(int32_t& length)> fetch;
        std::function<std::shared_ptr<T>(intptr_t)> wrap;
        bool ownsArray = true;
        std::function<void()> onStart;
        std::function<void()> onComplete;
    };

    explicit NativeArrayPass(Hooks hooks) : hooks_(std::move(hooks)) {}
    ~NativeArrayPass() override { HandBack(); }

    bool Next(std::shared_ptr<T>& element) override {
        if (!started_) {
            started_ = true;
            if (hooks_.onStart) hooks_.onStart();
            int32_t length = 0;
            array_ = hooks_.fetch(length);
            fetched_ = true;
            handles_ = PluginHelpers::EnumerateNativeObjectArray(array_, length).Copy();
        }
        if (next_ >= handles_.size()) {
            if (!completed_) {
                completed_ = true;
                HandBack();
                if (hooks_.onComplete) hooks_.onComplete();
            }
            return false;
        }
        element = hooks_.wrap(handles_[next_++]);
        return true;
    }

private:
    void HandBack() {
        if (!fetched_ || handedBack_) return;
        handedBack_ = true;
        if (hooks_.ownsArray) PluginHelpers::FreeNativeObjectArray(array_);
    }

    Hooks hooks_;
    const intptr_t* array_ = nullptr;
    std::vector<intptr_t> handles_;
    std::size_t next_ = 0;
    bool started_ = false;
    bool fetched_ = false;
    bool handedBack_ = false;
    bool completed_ = false;
};

// A pass over an indexed collection: the count is read once at the first step.
template <class T>
class IndexedPass final : public SequencePass<T> {
public:
    IndexedPass(std::function<int32_t()> count, std::function<std::shared_ptr<T>(int32_t)> get)
        : count_(std::move(count)), get_(std::move(get)) {}

    bool Next(std::shared_ptr<T>& element) override {
        if (total_ < 0) total_ = count_();
        if (next_ >= total_) return false;
        element = get_(next_++);
        return true;
    }

private:
    std::function<int32_t()> count_;
    std::function<std::shared_ptr<T>(int32_t)> get_;
    int32_t total_ = -1;
    int32_t next_ = 0;
};

}  // namespace Lattice::Helpers

namespace Lattice::Helpers {

// A listing over a tracked flat cache: the cache is marked when a pass starts, every handle
// goes through it, and a complete pass purges what it did not meet.
template <class T, class Fetch>
LazySequence<T> TrackedListing(ObjectFlatCache<T>& cache, Fetch fetch, std::type_identity_t<std::function<std::shared_ptr<T>(intptr_t)>> wrap,
                               const bool ownsArray) {
    return LazySequence<T>([&cache, fetch, wrap, ownsArray] {
        typename NativeArrayPass<T>::Hooks hooks;
        hooks.fetch = [fetch](int32_t& length) -> const intptr_t* { return fetch(&length); };
        hooks.wrap = wrap;
        hooks.ownsArray = ownsArray;
        hooks.onStart = [&cache] { cache.MarkOldCache(); };
        hooks.onComplete = [&cache] { cache.PurgeOldCache(); };
        return std::make_shared<NativeArrayPass<T>>(std::move(hooks));
    });
}

}  // namespace Lattice::Helpers
