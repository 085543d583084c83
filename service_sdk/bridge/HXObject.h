#pragma once
// Lattice::Types: the handle wrappers of native objects, and Lattice::Helpers' filters and
// text forms built on them.
//
// Wrappers are held by std::shared_ptr; a wrapper that owns a reference (ReleaseOnFinalize)
// releases it exactly once, when the last holder lets go. Two wrappers are the same only
// when they are the same object: the caches keep one wrapper per handle.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Lattice::Types {

class BaseObject {
public:
    explicit BaseObject(intptr_t handle) : ptr_(handle) {}
    virtual ~BaseObject() = default;
    BaseObject(const BaseObject&) = delete;
    BaseObject& operator=(const BaseObject&) = delete;

    intptr_t Ptr() const { return ptr_; }
    // The handle's low 32 bits.
    virtual int32_t GetHashCode() const;
    // "{0}<{1:x16}>": the full type name and the handle in 16 lower-case hexadecimal digits.
    virtual std::string ToString() const;
    // The type's name with and without its namespace ("Lattice.Types.HXString", "HXString").
    virtual std::string_view TypeName() const { return "Lattice.Types.BaseObject"; }
    std::string_view ShortTypeName() const;

protected:
    void SetPtr(const intptr_t handle) { ptr_ = handle; }

private:
    intptr_t ptr_;
};

// The handle of a wrapper; a missing wrapper is a NullReferenceException.
intptr_t ToHandle(const BaseObject* object);
inline intptr_t ToHandle(const std::shared_ptr<const BaseObject>& object) { return ToHandle(object.get()); }
template <class T>
intptr_t ToHandle(const std::shared_ptr<T>& object) { return ToHandle(static_cast<const BaseObject*>(object.get())); }

class HXObject : public BaseObject {
public:
    HXObject(intptr_t handle, bool releaseOnFinalize) : BaseObject(handle), releaseOnFinalize_(releaseOnFinalize) {}
    // The only release point of an owned wrapper.
    ~HXObject() override;

    bool ReleaseOnFinalize() const { return releaseOnFinalize_; }
    // The handle is non-zero; the library is not asked.
    bool IsValid() const { return Ptr() != 0; }
    void Retain() const;
    void Release() const;
    std::string_view TypeName() const override { return "Lattice.Types.HXObject"; }

protected:
    void SetReleaseOnFinalize(const bool release) { releaseOnFinalize_ = release; }

private:
    bool releaseOnFinalize_;
};

class HXObjectArray final : public HXObject {
public:
    using HXObject::HXObject;
    std::string_view TypeName() const override { return "Lattice.Types.HXObjectArray"; }
};

// A native string of UTF-16 code units.
class HXString final : public HXObject {
public:
    HXString(intptr_t handle, bool releaseOnFinalize) : HXObject(handle, releaseOnFinalize) {}
    // An owned native copy of the text; a missing text is a NullReferenceException.
    explicit HXString(const std::optional<std::string_view>& value);
    // The text, or none for a zero handle (the library is then not asked).
    std::optional<std::string> Value() const;
    std::string_view TypeName() const override { return "Lattice.Types.HXString"; }
};

// A temporary NUL-terminated UTF-8 copy of a text for one foreign call, freed once.
class NativeUTF8String final {
public:
    explicit NativeUTF8String(const std::optional<std::string_view>& value);
    ~NativeUTF8String() { Dispose(); }
    NativeUTF8String(const NativeUTF8String&) = delete;
    NativeUTF8String& operator=(const NativeUTF8String&) = delete;

    const char* NativePtr() const { return nativePtr_; }
    void Dispose();

    // The text of a library buffer; with freeOnReturn the buffer goes back to the library
    // (a null one too).
    static std::optional<std::string> ConvertFromNativeUTF8(const char* nativePtr, bool freeOnReturn);

private:
    char* nativePtr_ = nullptr;
    bool disposed_ = false;
};

// The pointer of a possibly missing temporary text: null for none.
inline const char* ToPointer(const NativeUTF8String* text) { return text != nullptr ? text->NativePtr() : nullptr; }

}  // namespace Lattice::Types

namespace Lattice::Helpers {

class HXObjectExtensions {
public:
    // The wrapper when it is present and valid, else none (running nullAction first).
    template <class T>
    static std::shared_ptr<T> SafeNull(std::shared_ptr<T> object) {
        return object && object->IsValid() ? object : nullptr;
    }
    template <class T>
    static std::shared_ptr<T> SafeNull(std::shared_ptr<T> object, const std::function<void()>& nullAction) {
        if (object && object->IsValid()) return object;
        if (nullAction) nullAction();
        return nullptr;
    }
};

// One "{0}={1}" pair of a wrapper's text form; a missing value prints as "<null>".
struct ParamPair {
    ParamPair(std::string name, std::optional<std::string> value) : Name(std::move(name)), Value(std::move(value)) {}
    std::string Name;
    std::optional<std::string> Value;
    std::string ToString() const;
};

class StringExtensions {
public:
    // "{0}<0x{1,16:X16}>[{2}]": short type name, the handle in 16 upper-case hexadecimal
    // digits, the pairs joined by ", ".
    static std::string ToStringParams(const Types::HXObject& obj, const std::vector<ParamPair>& paramPairs);
};

}  // namespace Lattice::Helpers
