#pragma once
// The value objects of the service library: native strings (UTF-16 units), byte and int32
// arrays, and pictures. Each is immutable once made, so a borrowed buffer stays valid for
// as long as its object lives.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "LatticeText.h"
#include "Registry.h"

namespace LatticeNative {

class NativeString final : public Object {
public:
    explicit NativeString(std::u16string units) : units(std::move(units)) {}
    const std::u16string units;
};

class ByteArray final : public Object {
public:
    explicit ByteArray(std::vector<uint8_t> bytes) : bytes(std::move(bytes)) {}
    const std::vector<uint8_t> bytes;
};

class IntArray final : public Object {
public:
    explicit IntArray(std::vector<int32_t> values) : values(std::move(values)) {}
    const std::vector<int32_t> values;
};

class Image final : public Object {
public:
    int32_t width = 0;
    int32_t height = 0;
    LatticeHandle pixels = 0;  // an IntArray the image keeps one reference of
};

using LatticeText::Utf16ToUtf8;
using LatticeText::Utf8ToUtf16;

// A new string object with one reference: the caller's (R results) or the library's.
LatticeHandle MakeString(std::u16string units);
LatticeHandle MakeStringUtf8(std::string_view text);
// The UTF-8 text of a string handle; empty for a handle that is not a string.
std::string StringText(LatticeHandle handle);
// A malloc'd NUL-terminated copy, for R text results freed with freeUnmanagedArray.
char* CopyForCaller(std::string_view text);

}  // namespace LatticeNative
