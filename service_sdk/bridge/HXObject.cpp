/*
 * Ties native handles to C++ lifetimes and carries text across the boundary. An owning wrapper
 * gives up its reference in the destructor, and ToHandle turns a wrapper into the number a foreign
 * call takes. HXString passes text as UTF-16 units, while NativeUTF8String holds a UTF-8 copy for
 * the length of a call.
 */
#include "bridge/HXObject.h"

#include <cstdio>

#include "bridge/Exceptions.h"
#include "bridge/NativeLibrary.h"
#include "bridge/PluginHelpers.h"
#include "engine/Log.h"

namespace Lattice::Types {

// Handles that differ only above bit 31 collide: 0x100000005 and 0x5 both give 5, so equal hashes
// do not prove equal handles.
int32_t BaseObject::GetHashCode() const { return static_cast<int32_t>(static_cast<uint64_t>(ptr_) & 0xFFFFFFFFu); }

std::string BaseObject::ToString() const {
    // Sixteen digits and the closing NUL; handle 42 prints as 000000000000002a.
    char digits[17];
    std::snprintf(digits, sizeof(digits), "%016llx", static_cast<unsigned long long>(ptr_));
    return std::string(TypeName()) + "<" + digits + ">";
}

std::string_view BaseObject::ShortTypeName() const {
    const std::string_view name = TypeName();
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

intptr_t ToHandle(const BaseObject* const object) {
    if (object == nullptr) throw NullReferenceException("A native object wrapper is missing.");
    return object->Ptr();
}

HXObject::~HXObject() {
    if (!releaseOnFinalize_) return;
    // A destructor cannot pass an error on: a library that lost its entry point keeps the object.
    try {
        Release();
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("A native object could not be released: ") + error.what());
    }
}

void HXObject::Retain() const {
    if (Ptr() != 0) LATTICE_NATIVE(hxObject_retain)(Ptr());
}

// The handle stays set afterwards, so a manual call on an owning wrapper needs a matching Retain,
// or the destructor releases once too often.
void HXObject::Release() const {
    if (Ptr() != 0) LATTICE_NATIVE(hxObject_release)(Ptr());
}

HXString::HXString(const std::optional<std::string_view>& value) : HXObject(0, true) {
    // The base already exists with handle 0 here, so its destructor has nothing to release when
    // this throws.
    if (!value) throw NullReferenceException("A native string needs a text.");
    const std::u16string units = PluginHelpers::ToUtf16(*value);
    // The length counts UTF-16 units, not the bytes of the UTF-8 input.
    SetPtr(LATTICE_NATIVE(hxString_createR)(reinterpret_cast<const uint16_t*>(units.data()),
                                            static_cast<int32_t>(units.size())));
}

std::optional<std::string> HXString::Value() const {
    if (!IsValid()) return std::nullopt;
    int32_t count = 0;
    const uint16_t* const units = LATTICE_NATIVE(hxString_getBuffer)(Ptr(), &count);
    // A valid handle without content gives an empty text, which stays distinct from the none of a
    // zero handle.
    if (units == nullptr || count <= 0) return std::string();
    return PluginHelpers::FromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(units), static_cast<std::size_t>(count)));
}

NativeUTF8String::NativeUTF8String(const std::optional<std::string_view>& value)
    : nativePtr_(PluginHelpers::MarshalToUTF8Bytes(value)) {}

void NativeUTF8String::Dispose() {
    // The destructor calls Dispose again, so this guard keeps an early manual call from freeing
    // twice.
    if (disposed_) return;
    if (nativePtr_ != nullptr) PluginHelpers::FreeUTF8Bytes(nativePtr_);
    nativePtr_ = nullptr;
    disposed_ = true;
}

std::optional<std::string> NativeUTF8String::ConvertFromNativeUTF8(const char* const nativePtr, const bool freeOnReturn) {
    std::optional<std::string> text = PluginHelpers::MarshalFromUTF8Bytes(nativePtr);
    // Freed only after the text is copied; the caller must not use the pointer again.
    if (freeOnReturn) PluginHelpers::FreeNativeObjectArray(nativePtr);
    return text;
}

}  // namespace Lattice::Types

namespace Lattice::Helpers {

std::string ParamPair::ToString() const { return Name + "=" + (Value ? *Value : std::string("<null>")); }

std::string StringExtensions::ToStringParams(const Types::HXObject& obj, const std::vector<ParamPair>& paramPairs) {
    char digits[17];
    std::snprintf(digits, sizeof(digits), "%016llX", static_cast<unsigned long long>(obj.Ptr()));
    std::string joined;
    for (std::size_t i = 0; i < paramPairs.size(); ++i) {
        // The separator goes before every pair but the first: A with 1 and B without a value give
        // "A=1, B=<null>".
        if (i > 0) joined += ", ";
        joined += paramPairs[i].ToString();
    }
    return std::string(obj.ShortTypeName()) + "<0x" + digits + ">[" + joined + "]";
}

}  // namespace Lattice::Helpers
