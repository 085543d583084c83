#pragma once
// Lattice::Native: the foreign-call pattern of the service SDK.
//
// The native service library is loaded by its bare name (PluginHelpers::NATIVE_DLL) the
// first time an entry point is needed. Each entry point is looked up by its exact name on
// its first call and kept in one pointer for the rest of the run; an entry the library
// lacks fails that call with NotSupportedException naming it, and the next call looks it
// up again. Nothing is looked up ahead of use. The entry types come from the library's own
// C header, so a call cannot disagree with the library on a signature:
//
//   const int32_t count = LATTICE_NATIVE(hxKeyedDataBlob_getItemCount)(handle);
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "service/LatticeBridge.h"

namespace Lattice {

// A native entry point (or the library itself) is missing.
class NotSupportedException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Native {

enum class Entry : int {
#define LATTICE_ENTRY_ENUM(result, name, parameters) name,
    LATTICE_BRIDGE_ENTRIES(LATTICE_ENTRY_ENUM)
#undef LATTICE_ENTRY_ENUM
    Count
};

constexpr std::size_t kEntryCount = static_cast<std::size_t>(Entry::Count);

// The exact name of an entry point.
std::string_view EntryName(Entry entry);

// The entry's function, looked up on first use; NotSupportedException when it is missing.
void* Resolve(Entry entry);

// The folder searched first for the library file (empty: none). The file name is the
// platform's form of the bare name ("libLatticeBridge.so"); after this folder the
// executable's own folder and then the system's search path are tried.
void SetSearchDirectory(std::string directory);
// The platform's file name of the library.
std::string LibraryFileName();
// True once the library has been loaded.
bool IsLoaded();

// Tests stand in for an entry (null restores the library's own on the next call).
void SetEntryForTesting(Entry entry, void* function);
// Forgets every resolved entry, so each is looked up again.
void ResetEntriesForTesting();

}  // namespace Native
}  // namespace Lattice

#define LATTICE_NATIVE(name) \
    (reinterpret_cast<decltype(&::name)>(::Lattice::Native::Resolve(::Lattice::Native::Entry::name)))
