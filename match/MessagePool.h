#pragma once
// MessagePool<T>: the records of one message type that the messenger hands out for posting.
// A record comes back into use only once nobody but the pool holds it, so a message kept by a
// listener (the statistics keep some, the laws queue others) stays exactly as it was posted,
// and steady play makes no new records: they are made at set-up (Reserve) and one more only
// when every record is held.
#include <cstddef>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "match/Messages.h"

namespace RugbyBase::MatchBehavior {

template <class T>
    requires std::is_base_of_v<BaseMessage, T>
class MessagePool {
public:
    // Room kept in a record's texts, so a name (or reason) up to this long needs no new room.
    static constexpr std::size_t kTextRoom = 48;

    // Makes records until the pool holds at least count.
    void Reserve(const std::size_t count) {
        _records.reserve(count);
        while (_records.size() < count) _records.push_back(MakeRecord());
    }

    // A record nobody else holds, in its default state but for its name.
    std::shared_ptr<T> Take(const std::string_view name) {
        const std::shared_ptr<T>& record = FreeRecord();
        static const T blank;
        *record = blank;  // copying keeps the texts' room
        record->MessageName.assign(name);
        return record;
    }

    std::size_t Size() const { return _records.size(); }

private:
    static std::shared_ptr<T> MakeRecord() {
        auto record = std::make_shared<T>();
        record->MessageName.reserve(kTextRoom);
        if constexpr (std::is_base_of_v<InfringementMessage, T>) record->InfringementType.reserve(kTextRoom);
        return record;
    }

    // The search goes on from after the last record handed out, so the records held for long
    // are passed over once a round rather than at every post.
    const std::shared_ptr<T>& FreeRecord() {
        const std::size_t count = _records.size();
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t at = _next;
            _next = at + 1 < count ? at + 1 : 0;
            if (_records[at].use_count() == 1) return _records[at];
        }
        _next = 0;
        return _records.emplace_back(MakeRecord());
    }

    std::vector<std::shared_ptr<T>> _records;
    std::size_t _next = 0;
};

}  // namespace RugbyBase::MatchBehavior
