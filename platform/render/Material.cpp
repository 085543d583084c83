// Property values, the shader name table, materials and their assets.
#include "render/Material.h"

#include <deque>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "render/Texture2D.h"

namespace Engine {

// ---- [Properties]

MaterialProperty& PropertySet::Slot(const int32_t id, const PropertyType type) {
    // A linear search keeps one entry per id. A repeated set reuses that entry and retypes it, so
    // its other payload field stays as it was: SetFloat on a texture entry changes `value` and
    // `type` but leaves `texture`.
    for (MaterialProperty& p : properties_) {
        if (p.id == id) {
            p.type = type;
            return p;
        }
    }
    // Adding an entry may reallocate the vector, so a reference from here or a pointer from Find
    // holds only until the next new id is set.
    properties_.push_back({id, type, {}, nullptr});
    return properties_.back();
}

// The value sits in x with the rest zero, so 0.5 reads back through GetVector as (0.5, 0, 0, 0).
void PropertySet::SetFloat(const int32_t id, const float value) { Slot(id, PropertyType::Float).value = {value, 0, 0, 0}; }
void PropertySet::SetVector(const int32_t id, const Vector4& value) { Slot(id, PropertyType::Vector).value = value; }
// A null texture still takes an entry: Has then answers true while GetTexture returns null.
void PropertySet::SetTexture(const int32_t id, std::shared_ptr<Texture2D> texture) {
    Slot(id, PropertyType::Texture).texture = std::move(texture);
}

const MaterialProperty* PropertySet::Find(const int32_t id) const {
    for (const MaterialProperty& p : properties_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

// An absent property reads as 0, the same as one set to 0; Has tells the two apart.
float PropertySet::GetFloat(const int32_t id) const {
    const MaterialProperty* p = Find(id);
    return p != nullptr ? p->value.x : 0.0f;
}
Vector4 PropertySet::GetVector(const int32_t id) const {
    const MaterialProperty* p = Find(id);
    return p != nullptr ? p->value : Vector4{};
}
Color PropertySet::GetColor(const int32_t id) const {
    const Vector4 v = GetVector(id);
    return {v.x, v.y, v.z, v.w};
}
// The pointer is borrowed. The set's own shared_ptr keeps the texture alive only until the entry
// is replaced or cleared.
Texture2D* PropertySet::GetTexture(const int32_t id) const {
    const MaterialProperty* p = Find(id);
    return p != nullptr ? p->texture.get() : nullptr;
}

// ---- [Shader]

namespace {

// Property ids are names interned for the process: ids taken at start-up (kMainTex below)
// hold in every world. The names only grow, in a deque so a name handed out never moves;
// the mutex lets two worlds intern at once.
struct PropertyNames {
    // Guards both containers below, which must change together: an id in `ids` is the position of
    // its name in `names`.
    std::mutex mutex;
    std::map<std::string, int32_t, std::less<>> ids;
    std::deque<std::string> names;
};

// Built on first call, so static initialisers such as kMainTex can intern names before anything
// else here has run.
PropertyNames& Names() {
    static PropertyNames names;
    return names;
}

// Accepts an integer from 0 to 5000 or one of five names; "Transparent" gives 3000, and a missing
// field gives Geometry, 2000.
int32_t QueueFromJson(const AssetReader& r) {
    if (!r.Has("Queue")) return RenderQueue::Geometry;
    const nlohmann::json& q = r.Json()["Queue"];
    if (q.is_number_integer()) return r.IntInRange("Queue", 0, 5000);
    static const std::vector<std::string_view> names{"Background", "Geometry", "AlphaTest", "Transparent", "Overlay"};
    // Runs parallel to `names`: the position OneOf finds there picks the value here, so both lists
    // must keep the same order.
    static const int32_t values[] = {RenderQueue::Background, RenderQueue::Geometry, RenderQueue::AlphaTest,
                                     RenderQueue::Transparent, RenderQueue::Overlay};
    return values[r.OneOf("Queue", names)];
}

// A value of the wrong shape stops the reading at once, while a texture that cannot load is
// recorded and reading goes on. Both callers ignore the result and check the shared AssetErrors
// instead. With `texturesByName` false, as for the shader table, a string only declares a texture
// property and nothing is loaded.
bool ReadProperties(const AssetReader& r, const std::string_view field, PropertySet& set, const bool texturesByName) {
    if (!r.Has(field)) return true;
    const nlohmann::json& props = r.Json()[std::string(field)];
    if (!props.is_object()) {
        r.Fail(field, "must be an object of property values");
        return false;
    }
    for (const auto& [name, value] : props.items()) {
        const int32_t id = Shader::PropertyToID(name);
        if (value.is_number()) {
            set.SetFloat(id, value.get<float>());
        } else if (value.is_array() && value.size() == 4 &&
                   std::all_of(value.begin(), value.end(), [](const nlohmann::json& v) { return v.is_number(); })) {
            set.SetVector(id, {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>()});
        } else if (value.is_string()) {
            std::shared_ptr<Texture2D> texture;
            const std::string textureName = value.get<std::string>();
            // "white" is not looked up; its entry keeps a null texture.
            if (texturesByName && textureName != "white") {
                texture = Textures::Get(textureName);
                if (!texture) r.Fail(std::string(field) + "." + name, "names a texture that cannot load: '" + textureName + "'");
            }
            set.SetTexture(id, std::move(texture));
        } else {
            r.Fail(std::string(field) + "." + name, "must be a number, four numbers or a texture name");
            return false;
        }
    }
    return r.Ok();
}

}  // namespace

// Stays outside the unnamed namespace because Shader befriends Engine::ShaderTable, and Load
// writes Shader's private fields.
struct ShaderTable {
    bool loaded = false;
    std::string error;
    std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders;
    std::map<std::string, std::string, std::less<>> bad;  // names whose entries are faulty, and why

    void Load() {
        // Set before reading, so a failed load is not tried again on every lookup; the table stays
        // empty with its error until ResetTable.
        loaded = true;
        const auto json = Resources::LoadJson("shaders/Shaders");
        if (!json) {
            error = json.Error();
            Log::Error("Shaders: " + error);
            return;
        }
        AssetErrors errors(Resources::Resolve("shaders/Shaders").display);
        AssetReader root(*json, errors);
        int32_t index = 0;
        for (const AssetReader& r : root.Array("Shaders")) {
            auto shader = std::make_unique<Shader>();
            shader->name_ = r.String("Name");
            shader->source_ = r.String("Source");
            shader->queue_ = QueueFromJson(r);
            // The position in this list is cast straight to BlendMode, so the order must match the
            // enum: "Additive" is 2, BlendMode::Additive. `culls` and CullMode are tied the same
            // way.
            static const std::vector<std::string_view> blends{"Opaque", "Alpha", "Additive", "Multiply"};
            shader->blend_ = static_cast<BlendMode>(r.Has("Blend") ? r.OneOf("Blend", blends) : 0);
            static const std::vector<std::string_view> culls{"Back", "Front", "Off"};
            shader->cull_ = static_cast<CullMode>(r.Has("Cull") ? r.OneOf("Cull", culls) : 0);
            // The default depends on `blend_`, which must be read first: an opaque shader writes
            // depth unless told otherwise, a blended one does not.
            shader->zWrite_ = r.Bool("ZWrite", shader->blend_ == BlendMode::Opaque);
            shader->zTest_ = r.Bool("ZTest", true);
            shader->lit_ = r.Bool("Lit", false);
            shader->skybox_ = r.Bool("Skybox", false);
            shader->depthOffset_ = r.Float("DepthOffset", 0.0f);
            shader->stencilOnce_ = r.Bool("StencilOnce", false);
            ReadProperties(r, "Properties", shader->defaults_, false);
            shader->index_ = index++;
            // Any ".." is refused, even inside a file name, as is a leading slash.
            if (shader->source_.find("..") != std::string::npos || shader->source_.starts_with('/')) {
                r.Fail("Source", "must name a file inside assets/shaders");
            }
            if (!errors.Ok()) break;
            const std::string name = shader->name_;
            if (shaders.contains(name)) {
                r.Fail("Name", "is given twice: '" + name + "'");
                break;
            }
            // The map owns each Shader through a unique_ptr, so its address holds while the table
            // grows and Find can hand out plain pointers.
            shaders.emplace(name, std::move(shader));
        }
        // All or nothing: one faulty entry empties the table, including the shaders read before
        // it.
        if (!errors.Ok()) {
            error = errors.First();
            Log::Error(error);
            shaders.clear();
        }
    }
};

namespace {
ShaderTable& Table() {
    static WorldLocal<ShaderTable> table;
    ShaderTable& t = *table;
    // The first use in a world loads its table, so no separate set-up call is needed.
    if (!t.loaded) t.Load();
    return t;
}
}  // namespace

const Shader* Shader::Find(const std::string_view name) {
    ShaderTable& table = Table();
    if (const auto it = table.shaders.find(name); it != table.shaders.end()) return it->second.get();
    // `bad` is filled here, by failed lookups, so that each missing name is logged once per table.
    if (!table.bad.contains(name)) {
        Log::Error("Shader '" + std::string(name) + "' is not in the shader table");
        table.bad.emplace(std::string(name), "missing");
    }
    return nullptr;
}

const std::string& Shader::TableError() { return Table().error; }

// Destroys every Shader of this world's table, so a `const Shader*` held by a material must not be
// used afterwards. The next lookup loads the table anew.
void Shader::ResetTable() {
    Table() = ShaderTable{};
}

int32_t Shader::PropertyToID(const std::string_view name) {
    PropertyNames& n = Names();
    // Held across both the search and the insertion; otherwise two threads could give one name two
    // ids.
    const std::lock_guard lock(n.mutex);
    if (const auto it = n.ids.find(name); it != n.ids.end()) return it->second;
    // The count before adding is the new id: with three names known, the fourth gets 3.
    const auto id = static_cast<int32_t>(n.names.size());
    n.names.emplace_back(name);
    n.ids.emplace(std::string(name), id);
    return id;
}

// The reference stays good after the lock is released, since names are never removed or moved. An
// id out of range gives a shared empty string.
const std::string& Shader::PropertyName(const int32_t id) {
    static const std::string none;
    PropertyNames& n = Names();
    const std::lock_guard lock(n.mutex);
    return id >= 0 && id < static_cast<int32_t>(n.names.size()) ? n.names[static_cast<std::size_t>(id)] : none;
}

// ---- [Material]

namespace {
const int32_t kMainTex = Shader::PropertyToID("_MainTex");
const int32_t kColor = Shader::PropertyToID("_Color");

// The cache shares ownership, so a loaded material lives at least until ClearCache, even when
// nobody else holds it.
std::map<std::string, std::shared_ptr<Material>, std::less<>>& MaterialCache() {
    static WorldLocal<std::map<std::string, std::shared_ptr<Material>, std::less<>>> cache;
    return *cache;
}
}  // namespace

Material::Material(const Shader* const shader) : shader_(shader) {
    // A copy, so setting values on the material never alters the shader's defaults.
    if (shader_ != nullptr) values_ = shader_->Defaults();
}

void Material::SetShader(const Shader* const shader) {
    shader_ = shader;
    if (shader_ == nullptr) return;
    // Fills gaps only. Values already held win, including defaults copied from the previous
    // shader: a red `_Color` stays red even if the new shader declares white. Values the new
    // shader does not declare are kept too.
    for (const MaterialProperty& p : shader_->Defaults().All()) {
        if (!values_.Has(p.id)) {
            if (p.type == PropertyType::Texture) {
                values_.SetTexture(p.id, p.texture);
            } else {
                values_.SetVector(p.id, p.value);
            }
        }
    }
}

// Materials are cached under the exact name asked for. A failure is not cached, so a later call
// tries again.
std::shared_ptr<Material> Material::Load(const std::string_view name) {
    auto& cache = MaterialCache();
    if (const auto it = cache.find(name); it != cache.end()) return it->second;
    const auto json = Resources::LoadJson(name);
    if (!json) return nullptr;  // Resources has logged why
    AssetErrors errors(Resources::Resolve(name).display);
    AssetReader r(*json, errors);
    const std::string shaderName = r.String("Shader");
    // Looked up only when the name was read without error, so one fault is not reported a second
    // time as an unknown shader.
    const Shader* const shader = errors.Ok() ? Shader::Find(shaderName) : nullptr;
    if (errors.Ok() && shader == nullptr) r.Fail("Shader", "names no shader in the table: '" + shaderName + "'");
    auto material = std::make_shared<Material>(shader);
    // Without a "Name" the last path part serves: "materials/Pitch" gives "Pitch". With no slash,
    // rfind returns npos, and adding 1 wraps to 0, which keeps the whole name.
    material->name_ = r.String("Name", std::string(name.substr(name.rfind('/') + 1)));
    material->SetRenderQueue(r.Int("RenderQueue", -1));
    // Must follow construction, which put the shader's defaults in place for these values to
    // override.
    ReadProperties(r, "Properties", material->values_, true);
    if (!errors.Ok()) {
        Log::Error(errors.First());
        return nullptr;
    }
    cache.emplace(std::string(name), material);
    return material;
}

// Materials still held elsewhere live on, but a later Load of the same name makes a separate
// object.
void Material::ClearCache() { MaterialCache().clear(); }

Texture2D* Material::MainTexture() const { return values_.GetTexture(kMainTex); }
std::shared_ptr<Texture2D> Material::MainTextureShared() const {
    const MaterialProperty* p = values_.Find(kMainTex);
    return p != nullptr ? p->texture : nullptr;
}
void Material::SetMainTexture(std::shared_ptr<Texture2D> texture) { values_.SetTexture(kMainTex, std::move(texture)); }
// Falls back to white when `_Color` is absent, where plain GetColor would give a default Vector4's
// components.
Color Material::GetMainColor() const { return values_.Has(kColor) ? values_.GetColor(kColor) : Color::white; }
void Material::SetMainColor(const Color& color) { values_.SetColor(kColor, color); }

void Material::SetTextureOffset(const std::string_view name, const Vector2& offset) {
    const int32_t id = Shader::PropertyToID(std::string(name) + "_ST");
    // Starts from scale 1 and offset 0 when unset, so only the offset changes: (0.5, 0) on a fresh
    // `_MainTex` stores (1, 1, 0.5, 0).
    Vector4 st = values_.Has(id) ? values_.GetVector(id) : Vector4(1, 1, 0, 0);
    st.z = offset.x;
    st.w = offset.y;
    values_.SetVector(id, st);
}

void Material::SetTextureScale(const std::string_view name, const Vector2& scale) {
    const int32_t id = Shader::PropertyToID(std::string(name) + "_ST");
    // Keeps an offset set earlier, so scale and offset can be set in either order.
    Vector4 st = values_.Has(id) ? values_.GetVector(id) : Vector4(1, 1, 0, 0);
    st.x = scale.x;
    st.y = scale.y;
    values_.SetVector(id, st);
}

Vector2 Material::GetTextureOffset(const std::string_view name) const {
    const Vector4 st = values_.GetVector(Shader::PropertyToID(std::string(name) + "_ST"));
    return {st.z, st.w};
}

}  // namespace Engine
