// Entries of the object, string, array and image families.
#include "Objects.h"

#include <cstdlib>
#include <cstring>

#include "Library.h"

namespace LatticeNative {

// Does not ask whether the library is alive; the exported entries below do that before they call
// it.
LatticeHandle MakeString(std::u16string units) {
    return Registry::Instance().Add(std::make_shared<NativeString>(std::move(units)));
}

LatticeHandle MakeStringUtf8(const std::string_view text) { return MakeString(Utf8ToUtf16(text)); }

// An empty string and a handle of another kind give the same result. A caller that must tell them
// apart does its own Lookup first, as Store in Notifications.cpp does.
std::string StringText(const LatticeHandle handle) {
    const auto string = Lookup<NativeString>(handle);
    return string ? Utf16ToUtf8(string->units) : std::string();
}

// malloc is required because the caller's side frees with std::free. The view need not end in NUL,
// so its size is copied and the terminator written by hand: "abc" takes 4 bytes. Gives null when
// memory runs out.
char* CopyForCaller(const std::string_view text) {
    auto* const buffer = static_cast<char*>(std::malloc(text.size() + 1));
    if (buffer == nullptr) return nullptr;
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return buffer;
}

}  // namespace LatticeNative

using namespace LatticeNative;

extern "C" {

// Both entries are the same std::free, which accepts null, and fit only memory that came from
// malloc, such as that of CopyForCaller.
void freeUnmanaged(void* pointer) { std::free(pointer); }
void freeUnmanagedArray(void* pointer) { std::free(pointer); }

int32_t hxObject_isValid(const LatticeHandle obj) {
    return Library::Alive() && Registry::Instance().Find(obj) != nullptr ? 1 : 0;
}
// A library that is not alive answers -1 here and in release, without reaching the registry.
intptr_t hxObject_retain(const LatticeHandle obj) { return Library::Alive() ? Registry::Instance().Retain(obj) : -1; }
intptr_t hxObject_release(const LatticeHandle obj) { return Library::Alive() ? Registry::Instance().Release(obj) : -1; }

// The count is in UTF-16 units, so a surrogate pair counts as 2. Null units or a count of 0 or
// less make an empty string, not a failure.
LatticeHandle hxString_createR(const uint16_t* units, const int32_t count) {
    if (!Library::Alive()) return 0;
    std::u16string text;
    if (units != nullptr && count > 0) text.assign(reinterpret_cast<const char16_t*>(units), static_cast<std::size_t>(count));
    return MakeString(std::move(text));
}

// The count is cleared first, so that it reads 0 on the failure path too. The pointer is borrowed
// from the object: the caller must keep a reference while reading and must not free it.
const uint16_t* hxString_getBuffer(const LatticeHandle obj, int32_t* count) {
    if (count != nullptr) *count = 0;
    const auto string = Library::Alive() ? Lookup<NativeString>(obj) : nullptr;
    if (!string) return nullptr;
    if (count != nullptr) *count = static_cast<int32_t>(string->units.size());
    return reinterpret_cast<const uint16_t*>(string->units.c_str());
}

// The bytes are copied, so the caller may reuse its buffer after the call.
LatticeHandle hxByteArray_createWithDataR(const uint8_t* data, const int32_t count) {
    if (!Library::Alive()) return 0;
    std::vector<uint8_t> bytes;
    if (data != nullptr && count > 0) bytes.assign(data, data + count);
    return Registry::Instance().Add(std::make_shared<ByteArray>(std::move(bytes)));
}

// For an empty array data() may be null, so a null result with count 0 does not prove a bad
// handle.
const uint8_t* hxByteArray_getBuffer(const LatticeHandle obj, int32_t* count) {
    if (count != nullptr) *count = 0;
    const auto array = Library::Alive() ? Lookup<ByteArray>(obj) : nullptr;
    if (!array) return nullptr;
    if (count != nullptr) *count = static_cast<int32_t>(array->bytes.size());
    return array->bytes.data();
}

// The count is in elements, not bytes: 3 means 12 bytes are read.
LatticeHandle hxIntArray_createWithDataR(const int32_t* data, const int32_t count) {
    if (!Library::Alive()) return 0;
    std::vector<int32_t> values;
    if (data != nullptr && count > 0) values.assign(data, data + count);
    return Registry::Instance().Add(std::make_shared<IntArray>(std::move(values)));
}

const int32_t* hxIntArray_getBuffer(const LatticeHandle obj, int32_t* count) {
    if (count != nullptr) *count = 0;
    const auto array = Library::Alive() ? Lookup<IntArray>(obj) : nullptr;
    if (!array) return nullptr;
    if (count != nullptr) *count = static_cast<int32_t>(array->values.size());
    return array->values.data();
}

// The pixel handle is returned without a retain, so it is borrowed from the image. A caller that
// needs the pixels for longer than the image must retain it.
LatticeHandle hxImage_getData(const LatticeHandle image, int32_t* width, int32_t* height) {
    if (width != nullptr) *width = 0;
    if (height != nullptr) *height = 0;
    const auto picture = Library::Alive() ? Lookup<Image>(image) : nullptr;
    if (!picture) return 0;
    if (width != nullptr) *width = picture->width;
    if (height != nullptr) *height = picture->height;
    return picture->pixels;
}

// Asks the registry without the Alive test, so the count can still be read after the library has
// gone down.
int32_t hxDiagnostics_getLiveObjectCount(void) { return Registry::Instance().LiveCount(); }

}  // extern "C"
