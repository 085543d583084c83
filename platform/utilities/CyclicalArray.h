#pragma once
// CyclicalArray<T>: a fixed-capacity ring buffer that overwrites its oldest entry.
// Index 0 is the oldest entry and Count() - 1 the newest. The buffer is allocated once,
// at construction; Add and Clear allocate nothing.
#include <vector>

namespace RugbyBase {

template <class T>
class CyclicalArray {
public:
    // A capacity below 1 is raised to 1.
    explicit CyclicalArray(const int capacity) : _buffer(static_cast<std::size_t>(capacity < 1 ? 1 : capacity)) {}

    // The slot `index` places after the oldest, wrapping around the buffer. Indexes at
    // or past Count() read slots that hold older (or default) values.
    const T& Item(const int index) const { return _buffer[Slot(index)]; }
    T& Item(const int index) { return _buffer[Slot(index)]; }
    const T& operator[](const int index) const { return Item(index); }
    T& operator[](const int index) { return Item(index); }

    const T& First() const { return Item(0); }
    const T& Last() const { return Item(_count - 1); }
    int Count() const { return _count; }
    int Capacity() const { return static_cast<int>(_buffer.size()); }

    void Add(const T& item) {
        _buffer[Slot(_count)] = item;
        if (_count == Capacity()) {
            _startIndex = (_startIndex + 1) % Capacity();
        } else {
            ++_count;
        }
    }
    // Forgets the entries; the slots keep their old values.
    void Clear() {
        _startIndex = 0;
        _count = 0;
    }

private:
    std::size_t Slot(const int index) const {
        const int capacity = Capacity();
        const int slot = (index % capacity + _startIndex) % capacity;
        return static_cast<std::size_t>(slot < 0 ? slot + capacity : slot);
    }

    std::vector<T> _buffer;
    int _startIndex = 0;
    int _count = 0;
};

}  // namespace RugbyBase
