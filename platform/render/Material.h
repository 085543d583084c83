#pragma once
// Shaders by name, materials, and per-renderer property blocks.
//
// Sections: [Properties] values by name or id; [Shader]; [Material]; [MaterialPropertyBlock].
//
// Every shader is found by name through one table, assets/shaders/Shaders.json, which gives
// each name its source file, render queue, blending and the properties it declares with
// their defaults. A material starts from its shader's defaults; a property block holds
// values that override a renderer's materials for that renderer only, leaving the shared
// material as it was. Property ids (Shader::PropertyToID) are looked up once; setting a
// value that is already present allocates nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/Vector4.h"

namespace Engine {

class Texture2D;

// ---- [Properties]
enum class PropertyType : uint8_t { Float, Vector, Texture };

struct MaterialProperty {
    int32_t id;
    PropertyType type;
    Vector4 value;  // a float in x; a colour as (r, g, b, a)
    std::shared_ptr<Texture2D> texture;
};

class PropertySet {
public:
    void SetFloat(int32_t id, float value);
    void SetVector(int32_t id, const Vector4& value);
    void SetColor(int32_t id, const Color& value) { SetVector(id, {value.r, value.g, value.b, value.a}); }
    void SetTexture(int32_t id, std::shared_ptr<Texture2D> texture);
    const MaterialProperty* Find(int32_t id) const;
    bool Has(int32_t id) const { return Find(id) != nullptr; }
    float GetFloat(int32_t id) const;
    Vector4 GetVector(int32_t id) const;
    Color GetColor(int32_t id) const;
    Texture2D* GetTexture(int32_t id) const;
    const std::vector<MaterialProperty>& All() const { return properties_; }
    bool Empty() const { return properties_.empty(); }
    void Clear() { properties_.clear(); }

private:
    MaterialProperty& Slot(int32_t id, PropertyType type);
    std::vector<MaterialProperty> properties_;
};

// ---- [Shader]
enum class BlendMode : uint8_t { Opaque, Alpha, Additive, Multiply };
enum class CullMode : uint8_t { Back, Front, Off };

namespace RenderQueue {
inline constexpr int32_t Background = 1000;
inline constexpr int32_t Geometry = 2000;
inline constexpr int32_t AlphaTest = 2450;
inline constexpr int32_t GeometryLast = 2500;  // above this a material draws as transparent
inline constexpr int32_t Transparent = 3000;
inline constexpr int32_t Overlay = 4000;
}  // namespace RenderQueue

class Shader {
public:
    // The shader of that name in the table, loaded once; null (logged once) when the name is
    // not in the table or its entry is bad.
    static const Shader* Find(std::string_view name);
    // The table's error, or empty when it reads well.
    static const std::string& TableError();
    // Forgets the table and every shader (tests that change the asset root).
    static void ResetTable();

    // A dense id per property name, the same for the whole run.
    static int32_t PropertyToID(std::string_view name);
    static const std::string& PropertyName(int32_t id);

    const std::string& Name() const { return name_; }
    const std::string& SourceFile() const { return source_; }  // path below assets/shaders/
    int32_t RenderQueue() const { return queue_; }
    BlendMode Blend() const { return blend_; }
    CullMode Cull() const { return cull_; }
    bool ZWrite() const { return zWrite_; }
    bool ZTest() const { return zTest_; }
    bool Lit() const { return lit_; }
    bool Skybox() const { return skybox_; }
    float DepthOffset() const { return depthOffset_; }
    // Blends at most once per pixel a view (flattened shadows fold many triangles onto one).
    bool StencilOnce() const { return stencilOnce_; }
    // The declared properties with their defaults.
    const PropertySet& Defaults() const { return defaults_; }
    // A stable small number per shader (the device's program slot).
    int32_t Index() const { return index_; }

    Shader() = default;

private:
    friend struct ShaderTable;
    std::string name_;
    std::string source_;
    int32_t queue_ = RenderQueue::Geometry;
    BlendMode blend_ = BlendMode::Opaque;
    CullMode cull_ = CullMode::Back;
    bool zWrite_ = true;
    bool zTest_ = true;
    bool lit_ = false;
    bool skybox_ = false;
    float depthOffset_ = 0.0f;
    bool stencilOnce_ = false;
    PropertySet defaults_;
    int32_t index_ = 0;
};

// ---- [Material]
class Material {
public:
    explicit Material(const Shader* shader);
    // A copy with its own values (what Renderer::GetMaterial makes).
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    // A material asset ("materials/Pitch": assets/materials/Pitch.json), shared and cached;
    // null (logged) when it cannot load.
    static std::shared_ptr<Material> Load(std::string_view name);
    static void ClearCache();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const Shader* GetShader() const { return shader_; }
    // Keeps the values of properties the new shader also declares, and adds its defaults.
    void SetShader(const Shader* shader);

    // -1 means the shader's own queue.
    int32_t RenderQueue() const { return queue_ >= 0 || shader_ == nullptr ? queue_ : shader_->RenderQueue(); }
    int32_t RawRenderQueue() const { return queue_; }
    void SetRenderQueue(const int32_t queue) { queue_ = queue < 0 ? -1 : queue; }

    void SetFloat(std::string_view name, float value) { values_.SetFloat(Shader::PropertyToID(name), value); }
    void SetFloat(int32_t id, float value) { values_.SetFloat(id, value); }
    void SetColor(std::string_view name, const Color& value) { values_.SetColor(Shader::PropertyToID(name), value); }
    void SetColor(int32_t id, const Color& value) { values_.SetColor(id, value); }
    void SetVector(std::string_view name, const Vector4& value) { values_.SetVector(Shader::PropertyToID(name), value); }
    void SetVector(int32_t id, const Vector4& value) { values_.SetVector(id, value); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> t) { values_.SetTexture(Shader::PropertyToID(name), std::move(t)); }
    void SetTexture(int32_t id, std::shared_ptr<Texture2D> t) { values_.SetTexture(id, std::move(t)); }
    float GetFloat(std::string_view name) const { return values_.GetFloat(Shader::PropertyToID(name)); }
    float GetFloat(int32_t id) const { return values_.GetFloat(id); }
    Color GetColor(std::string_view name) const { return values_.GetColor(Shader::PropertyToID(name)); }
    Color GetColor(int32_t id) const { return values_.GetColor(id); }
    Vector4 GetVector(std::string_view name) const { return values_.GetVector(Shader::PropertyToID(name)); }
    Vector4 GetVector(int32_t id) const { return values_.GetVector(id); }
    Texture2D* GetTexture(std::string_view name) const { return values_.GetTexture(Shader::PropertyToID(name)); }
    Texture2D* GetTexture(int32_t id) const { return values_.GetTexture(id); }
    bool HasProperty(std::string_view name) const { return values_.Has(Shader::PropertyToID(name)); }

    // "_MainTex" and "_Color".
    Texture2D* MainTexture() const;
    std::shared_ptr<Texture2D> MainTextureShared() const;
    void SetMainTexture(std::shared_ptr<Texture2D> texture);
    Color GetMainColor() const;
    void SetMainColor(const Color& color);
    // "<texture>_ST": (scale x, scale y, offset x, offset y).
    void SetTextureOffset(std::string_view name, const Vector2& offset);
    void SetTextureScale(std::string_view name, const Vector2& scale);
    Vector2 GetTextureOffset(std::string_view name) const;

    const PropertySet& Values() const { return values_; }

private:
    std::string name_;
    const Shader* shader_;
    int32_t queue_ = -1;
    PropertySet values_;
};

// ---- [MaterialPropertyBlock]
class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float value) { values_.SetFloat(Shader::PropertyToID(name), value); }
    void SetFloat(int32_t id, float value) { values_.SetFloat(id, value); }
    void SetColor(std::string_view name, const Color& value) { values_.SetColor(Shader::PropertyToID(name), value); }
    void SetColor(int32_t id, const Color& value) { values_.SetColor(id, value); }
    void SetVector(std::string_view name, const Vector4& value) { values_.SetVector(Shader::PropertyToID(name), value); }
    void SetVector(int32_t id, const Vector4& value) { values_.SetVector(id, value); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> t) { values_.SetTexture(Shader::PropertyToID(name), std::move(t)); }
    void SetTexture(int32_t id, std::shared_ptr<Texture2D> t) { values_.SetTexture(id, std::move(t)); }
    float GetFloat(int32_t id) const { return values_.GetFloat(id); }
    Vector4 GetVector(int32_t id) const { return values_.GetVector(id); }
    Color GetColor(int32_t id) const { return values_.GetColor(id); }
    Texture2D* GetTexture(int32_t id) const { return values_.GetTexture(id); }
    bool IsEmpty() const { return values_.Empty(); }
    void Clear() { values_.Clear(); }
    const PropertySet& Values() const { return values_; }

private:
    PropertySet values_;
};

}  // namespace Engine
