// glTF 2.0 reading on tinygltf, then conversion to the engine's frame and objects.
//
// Sections: [Files] confined file access; [Accessors] checked reads of typed arrays;
// [Convert] mirroring into the left-handed frame; [Load]; [Instantiate].
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_INCLUDE_STB_IMAGE
#define TINYGLTF_NO_INCLUDE_STB_IMAGE_WRITE
#include "render/GltfLoader.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "render/Renderer.h"

namespace Engine {

// Turns glTF text or GLB bytes into a GltfModel, and a GltfModel into a tree of game objects. Load
// and LoadBinary give tinygltf confined file callbacks, then share Parse and Convert. Convert
// builds images, textures, materials, meshes, skins and nodes in that order, because later items
// are checked against the lists of earlier ones. Geometry and node transforms are mirrored on the
// way into the engine's frame. One Reader keeps the first error, and a failure yields null with
// that text. Instantiate indexes the model's lists directly, relying on Convert's checks. Name
// lookup returns the first exact match or -1.
int32_t GltfModel::FindNode(const std::string_view name) const {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].name == name) return static_cast<int32_t>(i);
    }
    return -1;
}

namespace {

// ---- [Files]
// External buffers and images must lie inside the model's folder: a uri such as
// "../../etc/passwd" is refused rather than read.
struct Confinement {
    // Must be in canonical form, since Inside compares it part by part with the canonical form of
    // the requested path.
    std::filesystem::path root;  // empty: no file may be read
};

// Resolves links and ".." first and compares afterwards, so the test sees where the path really
// leads. With root /m, /m/tex/a.png is "tex/a.png" relative to it and passes; /m/../etc/x resolves
// to /etc/x, which is "../etc/x" and is refused.
bool Inside(const Confinement& confinement, const std::string& path, std::filesystem::path& resolved) {
    if (confinement.root.empty()) return false;
    std::error_code ec;
    // weakly_canonical also accepts a path whose last parts do not exist, so a true result from
    // this function does not mean that the file is there.
    resolved = std::filesystem::weakly_canonical(path, ec);
    if (ec) return false;
    const auto rel = resolved.lexically_relative(confinement.root);
    // An empty result means that no relative path can be formed, as between two drives. The root
    // itself gives "." and passes, so callers still have to test for a regular file.
    return !rel.empty() && *rel.begin() != "..";
}

// `user` is the Confinement given to SetFsCallbacks. A refused path and a missing file look the
// same to tinygltf here: both do not exist.
bool ConfinedExists(const std::string& path, void* user) {
    std::filesystem::path resolved;
    return Inside(*static_cast<Confinement*>(user), path, resolved) && std::filesystem::is_regular_file(resolved);
}

// Paths are taken literally: "~" and environment variables in a uri are not expanded.
std::string ExpandNothing(const std::string& path, void*) { return path; }

// Messages are appended to `err` with a newline each, and Parse trims the last one. The file
// opened is `resolved`, the same path that was checked, not the text that was passed in.
bool ConfinedRead(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user) {
    std::filesystem::path resolved;
    if (!Inside(*static_cast<Confinement*>(user), path, resolved)) {
        if (err) *err += "refused to read " + path + " outside the model's folder\n";
        return false;
    }
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(resolved, ec)) in.open(resolved, std::ios::binary);
    if (!in) {
        if (err) *err += "cannot read " + path + "\n";
        return false;
    }
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Loading only reads, so the write slot of the callback set answers with an error.
bool RefuseWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "writing is not allowed\n";
    return false;
}

// Images stay encoded here; they are decoded once each into textures below.
bool KeepEncodedImage(tinygltf::Image* image, const int, std::string*, std::string*, int, int,
                      const unsigned char* bytes, const int size, void*) {
    // The encoded bytes are copied for use after the callback returns. Sizes of -1 mark the image
    // as not decoded, and true lets tinygltf carry on; Convert passes the bytes to DecodePng
    // later.
    image->image.assign(bytes, bytes + size);
    image->width = -1;
    image->height = -1;
    return true;
}

// ---- [Accessors]
class Reader {
public:
    // Keeps references, so the model and the file name must outlive the reader. In Convert both
    // belong to the caller.
    Reader(const tinygltf::Model& model, const std::string& file) : model_(model), file_(file) {}

    const std::string& Error() const { return error_; }
    // Returning false lets a check report and leave in one statement. Only the first message is
    // kept, in the form "a.gltf: meshes[0].primitives[1].mode: only triangle lists are supported".
    bool Fail(const std::string& field, const std::string& what) {
        if (error_.empty()) error_ = file_ + ": " + field + ": " + what;
        return false;
    }

    // The component count of accessor `index`'s type, or 0 when there is no such accessor.
    int ComponentCount(const int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= model_.accessors.size()) return 0;
        return tinygltf::GetNumComponentsInType(static_cast<uint32_t>(model_.accessors[static_cast<std::size_t>(index)].type));
    }

    // Reads accessor `index` as `components` values per element, converted to float (normalised
    // integers scaled to 0..1, plain integers as they are).
    bool Floats(const int index, const int components, const std::string& field, std::vector<float>& out) {
        const tinygltf::Accessor* accessor = nullptr;
        const unsigned char* base = nullptr;
        std::size_t stride = 0;
        if (!Locate(index, components, field, accessor, base, stride)) return false;
        // The output is packed without the gaps of the stride: value c of element e sits at e *
        // components + c, so two elements of three components fill six floats.
        out.resize(accessor->count * static_cast<std::size_t>(components));
        for (std::size_t e = 0; e < accessor->count; ++e) {
            const unsigned char* element = base + e * stride;
            for (int c = 0; c < components; ++c) {
                out[e * components + c] = Component(element, c, accessor->componentType, accessor->normalized);
            }
        }
        return true;
    }

    // Reads an integer accessor (indices, joints); floats are refused.
    bool Ints(const int index, const int components, const std::string& field, std::vector<int32_t>& out) {
        const tinygltf::Accessor* accessor = nullptr;
        const unsigned char* base = nullptr;
        std::size_t stride = 0;
        if (!Locate(index, components, field, accessor, base, stride)) return false;
        // Tested after Locate, so a missing accessor or a wrong component count is reported ahead
        // of the value type.
        if (accessor->componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) return Fail(field, "integer values expected");
        out.resize(accessor->count * static_cast<std::size_t>(components));
        for (std::size_t e = 0; e < accessor->count; ++e) {
            for (int c = 0; c < components; ++c) {
                // Passing false ignores the accessor's normalised flag, so joint number 3 stays 3
                // and does not become 3/255.
                out[e * components + c] = static_cast<int32_t>(Component(base + e * stride, c, accessor->componentType, false));
            }
        }
        return true;
    }

private:
    // Reads value `c` of one element whose range Locate has already checked; there is no bounds
    // test here.
    static float Component(const unsigned char* element, const int c, const int type, const bool normalized) {
        switch (type) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float v;
                // memcpy, because a byte offset from the file need not be aligned for a float. The
                // wider integers below are read the same way.
                std::memcpy(&v, element + c * 4, 4);
                return v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: {
                const float v = element[c];
                return normalized ? v / 255.0f : v;
            }
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                const float v = static_cast<int8_t>(element[c]);
                // Signed values scale to -1..1. 127 gives 1 and -127 gives -1; -128 would give
                // about -1.008, so it is clamped to -1.
                return normalized ? std::max(v / 127.0f, -1.0f) : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t v;
                std::memcpy(&v, element + c * 2, 2);
                return normalized ? v / 65535.0f : static_cast<float>(v);
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                int16_t v;
                std::memcpy(&v, element + c * 2, 2);
                return normalized ? std::max(v / 32767.0f, -1.0f) : static_cast<float>(v);
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                uint32_t v;
                std::memcpy(&v, element + c * 4, 4);
                return static_cast<float>(v);
            }
            // Not reached through Floats or Ints: Locate refuses the types for which ComponentSize
            // is 0, and those are the types that have no case here.
            default:
                return 0.0f;
        }
    }

    // Bytes per component, with 0 for a type this reader cannot handle. A type added here needs a
    // case in Component as well, or it would read as zeros.
    static int ComponentSize(const int type) {
        switch (type) {
            case TINYGLTF_COMPONENT_TYPE_BYTE:
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
            case TINYGLTF_COMPONENT_TYPE_SHORT:
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
            default: return 0;
        }
    }

    // The shared gate of Floats and Ints: it follows accessor, buffer view and buffer, checking
    // each index before using it. The three outputs are complete only when it returns true, since
    // `accessor` is already set when a later check fails.
    bool Locate(const int index, const int components, const std::string& field, const tinygltf::Accessor*& accessor,
                const unsigned char*& base, std::size_t& stride) {
        if (index < 0 || static_cast<std::size_t>(index) >= model_.accessors.size()) {
            return Fail(field, "accessor " + std::to_string(index) + " does not exist");
        }
        accessor = &model_.accessors[static_cast<std::size_t>(index)];
        const std::string where = field + " (accessor " + std::to_string(index) + ")";
        // A sparse accessor overrides some elements from a second list, so reading the buffer view
        // alone would give wrong values.
        if (accessor->sparse.isSparse) return Fail(where, "sparse accessors are not supported");
        const int got = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor->type));
        if (got != components) return Fail(where, std::to_string(components) + " components expected, found " + std::to_string(got));
        const int size = ComponentSize(accessor->componentType);
        if (size == 0) return Fail(where, "unknown component type");
        if (accessor->bufferView < 0 || static_cast<std::size_t>(accessor->bufferView) >= model_.bufferViews.size()) {
            return Fail(where, "buffer view " + std::to_string(accessor->bufferView) + " does not exist");
        }
        const tinygltf::BufferView& view = model_.bufferViews[static_cast<std::size_t>(accessor->bufferView)];
        if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model_.buffers.size()) {
            return Fail(where, "buffer " + std::to_string(view.buffer) + " does not exist");
        }
        const tinygltf::Buffer& buffer = model_.buffers[static_cast<std::size_t>(view.buffer)];
        const std::size_t elementSize = static_cast<std::size_t>(size) * static_cast<std::size_t>(components);
        // A stride of 0 means that elements are packed: three floats step by 12 bytes. A position
        // interleaved with a normal has an explicit stride of 24.
        stride = view.byteStride != 0 ? view.byteStride : elementSize;
        if (stride < elementSize) return Fail(where, "byte stride smaller than an element");
        // Written as a subtraction so that a huge offset plus length cannot wrap around and pass.
        // The first test keeps the subtraction itself from going below zero. In a buffer of 100
        // bytes, offset 40 allows a length of up to 60.
        if (view.byteOffset > buffer.data.size() || view.byteLength > buffer.data.size() - view.byteOffset) {
            return Fail(where, "buffer view outside its buffer");
        }
        if (accessor->count > 0) {
            // The last element needs only its own size, not a whole stride. With offset 0, four
            // elements, stride 24 and element size 12, the end is 3 * 24 + 12 = 84, not 96.
            const std::size_t last = accessor->byteOffset + (accessor->count - 1) * stride + elementSize;
            // The first two tests bound the offset and the count by the view's length. A count
            // large enough to wrap the multiplication above is therefore refused, even if `last`
            // came out small.
            if (accessor->byteOffset > view.byteLength || (accessor->count - 1) > view.byteLength / stride || last > view.byteLength) {
                return Fail(where, "elements outside their buffer view");
            }
        }
        base = buffer.data.data() + view.byteOffset + accessor->byteOffset;
        return true;
    }

    const tinygltf::Model& model_;
    const std::string& file_;
    std::string error_;
};

// ---- [Convert]
// Mirroring x maps the right-handed file frame onto the engine's left-handed one.
Vector3 Mirror(const float x, const float y, const float z) { return {-x, y, z}; }
// Mirroring x keeps a turn about the x axis and reverses turns about y and z. A quarter turn about
// y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707).
Quaternion MirrorRotation(const double x, const double y, const double z, const double w) {
    return {static_cast<float>(x), static_cast<float>(-y), static_cast<float>(-z), static_cast<float>(w)};
}
// S M S with S = diag(-1, 1, 1, 1): negates the first row and the first column, except their
// shared element.
Matrix4x4 MirrorMatrix(const float* columnMajor) {
    Matrix4x4 m;
    // A straight copy works only while Matrix4x4 stores m.m column by column, as the input is.
    for (int i = 0; i < 16; ++i) m.m[i] = columnMajor[i];
    // At k = 0 both lines hit element (0, 0), so its sign flips twice and stays. The x translation
    // at (0, 3) flips once, in agreement with Mirror.
    for (int k = 0; k < 4; ++k) {
        m(0, k) = -m(0, k);
        m(k, 0) = -m(k, 0);
    }
    return m;
}

// Takes a node's transform either from a matrix or from separate translation, rotation and scale.
// Parts that the file leaves out keep the defaults of GltfNode. Mesh and skin numbers are copied
// unchecked; Convert tests them right after the call.
bool ReadNode(const tinygltf::Node& source, GltfNode& node, Reader& reader, const std::string& field) {
    node.name = source.name;
    node.mesh = source.mesh;
    node.skin = source.skin;
    // A full matrix wins, and the separate fields are then not looked at.
    if (source.matrix.size() == 16) {
        float values[16];
        for (int i = 0; i < 16; ++i) values[i] = static_cast<float>(source.matrix[static_cast<std::size_t>(i)]);
        const Matrix4x4 m = MirrorMatrix(values);
        // The node stores position, rotation and scale apart, so the matrix is split after
        // mirroring and all three parts are already in the engine's frame.
        node.localPosition = {m(0, 3), m(1, 3), m(2, 3)};
        node.localRotation = m.Rotation();
        node.localScale = m.LossyScale();
        return true;
    }
    if (!source.matrix.empty()) return reader.Fail(field + ".matrix", "16 values expected");
    if (!source.translation.empty()) {
        if (source.translation.size() != 3) return reader.Fail(field + ".translation", "3 values expected");
        node.localPosition = Mirror(static_cast<float>(source.translation[0]), static_cast<float>(source.translation[1]),
                                    static_cast<float>(source.translation[2]));
    }
    if (!source.rotation.empty()) {
        if (source.rotation.size() != 4) return reader.Fail(field + ".rotation", "4 values expected");
        node.localRotation = MirrorRotation(source.rotation[0], source.rotation[1], source.rotation[2], source.rotation[3]);
    }
    if (!source.scale.empty()) {
        if (source.scale.size() != 3) return reader.Fail(field + ".scale", "3 values expected");
        // Scale is not mirrored: flipping x before and after scaling along the axes cancels out,
        // so (2, 1, 1) stays (2, 1, 1).
        node.localScale = {static_cast<float>(source.scale[0]), static_cast<float>(source.scale[1]),
                           static_cast<float>(source.scale[2])};
    }
    return true;
}

// Reads one primitive into vectors that the caller passes in empty. An attribute that the file
// lacks leaves its vector empty, which is how ReadMesh tells that the stream is absent. `indices`
// is filled in either case.
bool ReadPrimitive(const tinygltf::Primitive& primitive, const std::string& field, Reader& reader,
                   std::vector<Vector3>& positions, std::vector<Vector3>& normals, std::vector<Vector2>& uv,
                   std::vector<Color32>& colors, std::vector<BoneWeight>& weights, std::vector<int32_t>& indices) {
    // tinygltf uses -1 for a mode that is not set, and glTF's default mode is triangles.
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) {
        return reader.Fail(field + ".mode", "only triangle lists are supported");
    }
    // Gives the accessor number of a named attribute, or -1 when the primitive does not have it.
    const auto attribute = [&](const char* name) {
        const auto it = primitive.attributes.find(name);
        return it == primitive.attributes.end() ? -1 : it->second;
    };
    std::vector<float> values;
    const int position = attribute("POSITION");
    if (position < 0) return reader.Fail(field + ".attributes", "POSITION is missing");
    if (!reader.Floats(position, 3, field + ".POSITION", values)) return false;
    // POSITION fixes the vertex count, so it is read first and the other streams are measured
    // against it.
    const std::size_t count = values.size() / 3;
    positions.resize(count);
    for (std::size_t i = 0; i < count; ++i) positions[i] = Mirror(values[i * 3], values[i * 3 + 1], values[i * 3 + 2]);
    // True when the counts agree. Otherwise Fail records the message and its false becomes the
    // result, so the callers only need to return.
    const auto sameCount = [&](const std::string& name, const std::size_t got) {
        return got == count || reader.Fail(field + "." + name, "count differs from POSITION");
    };
    if (const int index = attribute("NORMAL"); index >= 0) {
        if (!reader.Floats(index, 3, field + ".NORMAL", values) || !sameCount("NORMAL", values.size() / 3)) return false;
        normals.resize(count);
        for (std::size_t i = 0; i < count; ++i) normals[i] = Mirror(values[i * 3], values[i * 3 + 1], values[i * 3 + 2]);
    }
    if (const int index = attribute("TEXCOORD_0"); index >= 0) {
        if (!reader.Floats(index, 2, field + ".TEXCOORD_0", values) || !sameCount("TEXCOORD_0", values.size() / 2)) return false;
        uv.resize(count);
        // glTF measures v from the top of the image; 1 - v measures it from the bottom, so 0.25
        // becomes 0.75.
        for (std::size_t i = 0; i < count; ++i) uv[i] = {values[i * 2], 1.0f - values[i * 2 + 1]};
    }
    if (const int index = attribute("COLOR_0"); index >= 0) {
        // COLOR_0 may be RGB or RGBA, so the width has to be known before Floats can be asked for
        // it. A missing accessor counts 0 and ends in the error below.
        const int components = reader.ComponentCount(index);
        if (components != 3 && components != 4) return reader.Fail(field + ".COLOR_0", "3 or 4 components expected");
        if (!reader.Floats(index, components, field + ".COLOR_0", values) || !sameCount("COLOR_0", values.size() / components)) {
            return false;
        }
        colors.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const float* c = &values[i * components];
            // A colour without alpha is taken as fully opaque.
            colors[i] = Color32(Color(c[0], c[1], c[2], components == 4 ? c[3] : 1.0f));
        }
    }
    const int joints = attribute("JOINTS_0");
    const int weightIndex = attribute("WEIGHTS_0");
    // Either attribute is useless without the other, so having just one is an error and not an
    // unskinned mesh.
    if ((joints >= 0) != (weightIndex >= 0)) return reader.Fail(field + ".attributes", "JOINTS_0 and WEIGHTS_0 come together");
    if (joints >= 0) {
        std::vector<int32_t> bones;
        if (!reader.Ints(joints, 4, field + ".JOINTS_0", bones) || !sameCount("JOINTS_0", bones.size() / 4)) return false;
        if (!reader.Floats(weightIndex, 4, field + ".WEIGHTS_0", values) || !sameCount("WEIGHTS_0", values.size() / 4)) return false;
        weights.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            BoneWeight& w = weights[i];
            // These numbers index the skin's joint list, not the nodes. The skin is not known
            // here, so Convert checks their upper limit once the nodes are read.
            w.boneIndex0 = bones[i * 4];
            w.boneIndex1 = bones[i * 4 + 1];
            w.boneIndex2 = bones[i * 4 + 2];
            w.boneIndex3 = bones[i * 4 + 3];
            w.weight0 = values[i * 4];
            w.weight1 = values[i * 4 + 1];
            w.weight2 = values[i * 4 + 2];
            w.weight3 = values[i * 4 + 3];
        }
    }
    if (primitive.indices >= 0) {
        if (!reader.Ints(primitive.indices, 1, field + ".indices", indices)) return false;
    } else {
        // Without an index accessor the vertices are used in order: 0, 1, 2 form the first
        // triangle and 3, 4, 5 the second.
        indices.resize(count);
        for (std::size_t i = 0; i < count; ++i) indices[i] = static_cast<int32_t>(i);
    }
    if (indices.size() % 3 != 0) return reader.Fail(field + ".indices", "not a whole number of triangles");
    // Checked while the indices still count from this primitive's own first vertex. After ReadMesh
    // adds its offset, a bad index could land on a vertex of another primitive.
    for (const int32_t index : indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= count) return reader.Fail(field + ".indices", "index outside the vertices");
    }
    // Mirroring turns the faces inside out unless the winding turns too.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) std::swap(indices[t + 1], indices[t + 2]);
    return true;
}

// Works in two passes. The first reads the primitives apart, to learn which streams occur at all;
// the second joins them into one vertex list, filling the gaps, and hands the result to the Mesh.
// A failure leaves `out` half filled, and Convert then drops it.
bool ReadMesh(const tinygltf::Mesh& source, const std::size_t meshIndex, Reader& reader, const int materialCount,
              GltfMesh& out) {
    const std::string field = "meshes[" + std::to_string(meshIndex) + "]";
    out.name = source.name;
    out.mesh = std::make_shared<Mesh>(source.name);
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uv;
    std::vector<Color32> colors;
    std::vector<BoneWeight> weights;
    std::vector<std::vector<int32_t>> subMeshes;
    bool anyNormals = false, anyUv = false, anyColors = false, anyWeights = false;
    struct Part {
        std::vector<Vector3> positions, normals;
        std::vector<Vector2> uv;
        std::vector<Color32> colors;
        std::vector<BoneWeight> weights;
        std::vector<int32_t> indices;
    };
    std::vector<Part> parts(source.primitives.size());
    for (std::size_t p = 0; p < source.primitives.size(); ++p) {
        const tinygltf::Primitive& primitive = source.primitives[p];
        const std::string where = field + ".primitives[" + std::to_string(p) + "]";
        Part& part = parts[p];
        if (!ReadPrimitive(primitive, where, reader, part.positions, part.normals, part.uv, part.colors, part.weights,
                           part.indices)) {
            return false;
        }
        // Only the upper end is tested: a negative number means that no material is assigned, and
        // Instantiate turns it into a null slot.
        if (primitive.material >= materialCount) return reader.Fail(where + ".material", "material does not exist");
        // One entry per primitive, in file order, so entry i belongs to sub-mesh i. Repeated
        // materials are not merged.
        out.materials.push_back(primitive.material);
        anyNormals |= !part.normals.empty();
        anyUv |= !part.uv.empty();
        anyColors |= !part.colors.empty();
        anyWeights |= !part.weights.empty();
    }
    // Primitives become sub-meshes of one vertex list; a stream one primitive lacks is filled.
    for (Part& part : parts) {
        // Taken before the vertices are added. If the first primitive has 24 vertices, index 0 of
        // the second becomes 24.
        const auto offset = static_cast<int32_t>(positions.size());
        const std::size_t n = part.positions.size();
        positions.insert(positions.end(), part.positions.begin(), part.positions.end());
        // resize changes only a primitive without normals, since ReadPrimitive made sure that a
        // present stream already has n entries. All streams of the mesh stay as long as its vertex
        // list.
        if (anyNormals) part.normals.resize(n, Vector3::up), normals.insert(normals.end(), part.normals.begin(), part.normals.end());
        if (anyUv) part.uv.resize(n), uv.insert(uv.end(), part.uv.begin(), part.uv.end());
        if (anyColors) part.colors.resize(n, Color32(255, 255, 255, 255)), colors.insert(colors.end(), part.colors.begin(), part.colors.end());
        if (anyWeights) part.weights.resize(n), weights.insert(weights.end(), part.weights.begin(), part.weights.end());
        for (int32_t& index : part.indices) index += offset;
        // The indices are moved out here, so the rebasing above has to come first.
        subMeshes.push_back(std::move(part.indices));
    }
    Mesh& mesh = *out.mesh;
    mesh.SetVertices(positions);
    if (anyNormals) mesh.SetNormals(normals);
    if (anyUv) mesh.SetUv(uv);
    if (anyColors) mesh.SetColors(std::span<const Color32>(colors));
    if (anyWeights) mesh.SetBoneWeights(weights);
    // A mesh without primitives still gets one sub-mesh, which stays without triangles.
    mesh.SetSubMeshCount(static_cast<int32_t>(std::max<std::size_t>(subMeshes.size(), 1)));
    for (std::size_t s = 0; s < subMeshes.size(); ++s) mesh.SetTriangles(subMeshes[s], static_cast<int32_t>(s));
    // Runs after SetTriangles, because normals are worked out from the triangles. If just some
    // primitives lacked normals, those got the upward filler above and nothing is recalculated.
    if (!anyNormals) mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    return true;
}

// Reads the joint list and one bind pose per joint, with both lists in the same order. Only the
// node count is needed for the checks, so skins can be read before the nodes are converted.
bool ReadSkin(const tinygltf::Skin& source, const std::size_t skinIndex, Reader& reader, const std::size_t nodeCount,
              GltfSkin& out) {
    const std::string field = "skins[" + std::to_string(skinIndex) + "]";
    out.name = source.name;
    out.skeleton = source.skeleton;
    // A negative number means that no skeleton root was given and passes; Instantiate then falls
    // back to the first joint.
    if (source.skeleton >= static_cast<int>(nodeCount)) return reader.Fail(field + ".skeleton", "node does not exist");
    for (const int joint : source.joints) {
        if (joint < 0 || static_cast<std::size_t>(joint) >= nodeCount) return reader.Fail(field + ".joints", "node does not exist");
        out.joints.push_back(joint);
    }
    // Identity is what glTF prescribes when a skin has no inverse bind matrices.
    out.bindposes.assign(out.joints.size(), Matrix4x4::identity);
    if (source.inverseBindMatrices >= 0) {
        std::vector<float> values;
        if (!reader.Floats(source.inverseBindMatrices, 16, field + ".inverseBindMatrices", values)) return false;
        // Extra matrices are tolerated and ignored; too few would make the loop below read past
        // the end.
        if (values.size() / 16 < out.joints.size()) return reader.Fail(field + ".inverseBindMatrices", "fewer matrices than joints");
        // Sixteen floats a matrix, so joint 2 starts at value 32. Bind poses need the same
        // mirroring as vertices and nodes, or skinning would mix two frames.
        for (std::size_t j = 0; j < out.joints.size(); ++j) out.bindposes[j] = MirrorMatrix(&values[j * 16]);
    }
    return true;
}

// Runs the whole conversion and returns the finished model, or null with `error` set. The model
// becomes visible to the caller only at the end, so no partly checked one gets out.
std::shared_ptr<const GltfModel> Convert(const tinygltf::Model& source, const std::string& file, std::string& error,
                                         const GltfLoadOptions& options) {
    auto model = std::make_shared<GltfModel>();
    model->sourceName = file;
    Reader reader(source, file);
    // Takes its text from the reader, so a message must have been recorded with Fail before this
    // is called.
    const auto fail = [&]() -> std::shared_ptr<const GltfModel> {
        error = reader.Error();
        return nullptr;
    };

    // Textures: each image decoded once, shared by the textures that use it.
    std::vector<std::shared_ptr<Texture2D>> images(source.images.size());
    for (std::size_t i = 0; i < source.images.size(); ++i) {
        const tinygltf::Image& image = source.images[i];
        // Normally filled by KeepEncodedImage. The buffer view is used only when no bytes arrived
        // that way.
        std::vector<unsigned char> bytes = image.image;
        if (bytes.empty() && image.bufferView >= 0) {
            if (static_cast<std::size_t>(image.bufferView) >= source.bufferViews.size()) {
                reader.Fail("images[" + std::to_string(i) + "].bufferView", "buffer view does not exist");
                return fail();
            }
            const auto& view = source.bufferViews[static_cast<std::size_t>(image.bufferView)];
            // The same wrap-free range test as in Locate: the offset first, then the length
            // against what remains.
            if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= source.buffers.size() ||
                view.byteOffset > source.buffers[static_cast<std::size_t>(view.buffer)].data.size() ||
                view.byteLength > source.buffers[static_cast<std::size_t>(view.buffer)].data.size() - view.byteOffset) {
                reader.Fail("images[" + std::to_string(i) + "].bufferView", "outside its buffer");
                return fail();
            }
            const auto& data = source.buffers[static_cast<std::size_t>(view.buffer)].data;
            bytes.assign(data.begin() + static_cast<std::ptrdiff_t>(view.byteOffset),
                         data.begin() + static_cast<std::ptrdiff_t>(view.byteOffset + view.byteLength));
        }
        std::string imageError;
        images[i] = Texture2D::DecodePng(bytes, image.name, imageError);
        // One image that does not decode fails the whole load, even if no texture refers to it.
        if (!images[i]) {
            reader.Fail("images[" + std::to_string(i) + "]", imageError);
            return fail();
        }
    }
    for (std::size_t t = 0; t < source.textures.size(); ++t) {
        const tinygltf::Texture& texture = source.textures[t];
        if (texture.source < 0 || static_cast<std::size_t>(texture.source) >= images.size()) {
            reader.Fail("textures[" + std::to_string(t) + "].source", "image does not exist");
            return fail();
        }
        auto& image = images[static_cast<std::size_t>(texture.source)];
        if (texture.sampler >= 0 && static_cast<std::size_t>(texture.sampler) < source.samplers.size()) {
            const auto& sampler = source.samplers[static_cast<std::size_t>(texture.sampler)];
            if (sampler.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE) image->SetWrap(TextureWrapMode::Clamp);
            if (sampler.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST) image->SetFilter(FilterMode::Point);
        }
        model->textures.push_back(image);
    }

    // With makeMaterials off, `shader` is null. Names, colours and texture numbers are still
    // recorded, but GltfMaterial::material stays empty.
    const Shader* const shader = options.makeMaterials ? Shader::Find(options.shaderName) : nullptr;
    // Tested before the loop, so an unknown shader name fails even for a file that has no
    // materials.
    if (options.makeMaterials && shader == nullptr) {
        reader.Fail("materials", "shader \"" + options.shaderName + "\" not found");
        return fail();
    }
    for (std::size_t m = 0; m < source.materials.size(); ++m) {
        const tinygltf::Material& material = source.materials[m];
        GltfMaterial out;
        out.name = material.name;
        const auto& factor = material.pbrMetallicRoughness.baseColorFactor;
        if (factor.size() == 4) {
            out.baseColor = Color(static_cast<float>(factor[0]), static_cast<float>(factor[1]), static_cast<float>(factor[2]),
                                  static_cast<float>(factor[3]));
        }
        out.baseColorTexture = material.pbrMetallicRoughness.baseColorTexture.index;
        // A number below zero means that there is no texture and is kept as it is; the line that
        // sets the main texture skips it.
        if (out.baseColorTexture >= static_cast<int>(model->textures.size())) {
            reader.Fail("materials[" + std::to_string(m) + "].baseColorTexture", "texture does not exist");
            return fail();
        }
        out.doubleSided = material.doubleSided;
        // Only "BLEND" counts: a material with alpha mode "MASK" is recorded as not blended.
        out.alphaBlend = material.alphaMode == "BLEND";
        if (shader != nullptr) {
            out.material = std::make_shared<Material>(shader);
            out.material->SetName(material.name);
            out.material->SetMainColor(out.baseColor);
            if (out.baseColorTexture >= 0) out.material->SetMainTexture(model->textures[static_cast<std::size_t>(out.baseColorTexture)]);
        }
        model->materials.push_back(std::move(out));
    }

    for (std::size_t m = 0; m < source.meshes.size(); ++m) {
        GltfMesh mesh;
        if (!ReadMesh(source.meshes[m], m, reader, static_cast<int>(model->materials.size()), mesh)) return fail();
        model->meshes.push_back(std::move(mesh));
    }
    for (std::size_t s = 0; s < source.skins.size(); ++s) {
        GltfSkin skin;
        if (!ReadSkin(source.skins[s], s, reader, source.nodes.size(), skin)) return fail();
        model->skins.push_back(std::move(skin));
    }

    // Sized up front because children and parents refer to nodes by number, in either direction.
    model->nodes.resize(source.nodes.size());
    for (std::size_t n = 0; n < source.nodes.size(); ++n) {
        const std::string field = "nodes[" + std::to_string(n) + "]";
        GltfNode& node = model->nodes[n];
        if (!ReadNode(source.nodes[n], node, reader, field)) return fail();
        // -1 means that the node has no mesh, so only the upper end needs a test. The skin check
        // below works the same way.
        if (node.mesh >= static_cast<int>(model->meshes.size())) {
            reader.Fail(field + ".mesh", "mesh does not exist");
            return fail();
        }
        if (node.skin >= static_cast<int>(model->skins.size())) {
            reader.Fail(field + ".skin", "skin does not exist");
            return fail();
        }
    }
    // Children lists give the parents; a node claimed twice, or a cycle, is bad data.
    for (std::size_t n = 0; n < source.nodes.size(); ++n) {
        for (const int child : source.nodes[n].children) {
            const std::string field = "nodes[" + std::to_string(n) + "].children";
            if (child < 0 || static_cast<std::size_t>(child) >= source.nodes.size()) {
                reader.Fail(field, "node does not exist");
                return fail();
            }
            GltfNode& childNode = model->nodes[static_cast<std::size_t>(child)];
            // Catches a second parent and a node listed as its own child. A longer loop, such as 0
            // to 1 and back to 0, gives each node just one parent and passes here; the depth walk
            // below finds it.
            if (childNode.parent >= 0 || static_cast<std::size_t>(child) == n) {
                reader.Fail(field, "node " + std::to_string(child) + " has more than one parent");
                return fail();
            }
            childNode.parent = static_cast<int32_t>(n);
            model->nodes[n].children.push_back(child);
        }
    }
    // Each node's depth, found once: a walk up stops at the first node whose depth is known, so
    // the check is linear. A walk that meets itself is a cycle; a chain deeper than the limit is
    // refused, since everything built from the tree walks it.
    std::vector<int32_t> depth(model->nodes.size(), -1);
    // Holds the number of the starting node. Each start has its own number, so nothing has to be
    // reset between walks; SIZE_MAX means not visited.
    std::vector<std::size_t> walk(model->nodes.size(), SIZE_MAX);  // the walk that visited a node
    std::vector<int32_t> chain;
    for (std::size_t n = 0; n < model->nodes.size(); ++n) {
        chain.clear();
        int32_t at = static_cast<int32_t>(n);
        while (at >= 0 && depth[static_cast<std::size_t>(at)] < 0) {
            if (walk[static_cast<std::size_t>(at)] == n) {
                reader.Fail("nodes[" + std::to_string(n) + "]", "the node hierarchy has a cycle");
                return fail();
            }
            walk[static_cast<std::size_t>(at)] = n;
            chain.push_back(at);
            at = model->nodes[static_cast<std::size_t>(at)].parent;
        }
        // Starts from the depth of the known node that ended the walk, or from -1 above a root, so
        // that the root itself gets 0.
        int32_t level = at >= 0 ? depth[static_cast<std::size_t>(at)] : -1;
        // The chain runs from node to ancestor, so it is numbered backwards. For the walk 5, 3, 0,
        // with 0 a root, node 0 gets 0, node 3 gets 1 and node 5 gets 2.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) depth[static_cast<std::size_t>(*it)] = ++level;
        // `level` is now the depth of node n, also when the chain was empty because the depth was
        // known. The deepest accepted depth is kMaxDepth - 1.
        if (level >= GltfModel::kMaxDepth) {
            reader.Fail("nodes[" + std::to_string(n) + "]", "the node hierarchy is deeper than " + std::to_string(GltfModel::kMaxDepth) + " levels");
            return fail();
        }
    }
    // A skinned mesh carries its skin's bind poses (the first skin that uses it).
    for (const GltfNode& node : model->nodes) {
        if (node.mesh < 0 || node.skin < 0) continue;
        Mesh& mesh = *model->meshes[static_cast<std::size_t>(node.mesh)].mesh;
        const GltfSkin& skin = model->skins[static_cast<std::size_t>(node.skin)];
        const auto joints = static_cast<int32_t>(skin.joints.size());
        // Done for each node that pairs a mesh with a skin, because one mesh may be used with
        // skins of different sizes. Joints with zero weight are checked too.
        for (const BoneWeight& w : mesh.BoneWeights()) {
            for (const int32_t index : {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3}) {
                // With 10 joints the valid numbers are 0 to 9, so 10 itself is already refused.
                if (index >= joints) {
                    reader.Fail("meshes[" + std::to_string(node.mesh) + "].JOINTS_0",
                                "joint " + std::to_string(index) + " beyond the skin's " + std::to_string(joints) + " joints");
                    return fail();
                }
            }
        }
        if (mesh.Bindposes().empty()) mesh.SetBindposes(skin.bindposes);
    }
    // Without a default scene, scene 0 is taken.
    const int scene = source.defaultScene >= 0 ? source.defaultScene : 0;
    if (static_cast<std::size_t>(scene) < source.scenes.size()) {
        for (const int root : source.scenes[static_cast<std::size_t>(scene)].nodes) {
            // Depends on the parents set above. A scene entry that is also another node's child is
            // refused, as Instantiate would otherwise create it twice.
            if (root < 0 || static_cast<std::size_t>(root) >= model->nodes.size() || model->nodes[static_cast<std::size_t>(root)].parent >= 0) {
                reader.Fail("scenes[" + std::to_string(scene) + "].nodes", "not a root node");
                return fail();
            }
            model->roots.push_back(root);
        }
    } else {
        // With no such scene in the file, the nodes without a parent become the roots, in file
        // order.
        for (std::size_t n = 0; n < model->nodes.size(); ++n) {
            if (model->nodes[n].parent < 0) model->roots.push_back(static_cast<int32_t>(n));
        }
    }
    return model;
}

// Lets tinygltf parse the bytes and passes the result to Convert. `baseDir` is where it looks for
// relative uris. Both callers cap the size at 0x7fffffff, so the casts to unsigned int below lose
// nothing.
std::shared_ptr<const GltfModel> Parse(tinygltf::TinyGLTF& loader, const bool binary, const std::span<const uint8_t> bytes,
                                       const std::string& file, const std::string& baseDir, std::string& error,
                                       const GltfLoadOptions& options) {
    tinygltf::Model source;
    std::string err, warn;
    bool ok;
    if (binary) {
        ok = loader.LoadBinaryFromMemory(&source, &err, &warn, bytes.data(), static_cast<unsigned int>(bytes.size()), baseDir);
    } else {
        ok = loader.LoadASCIIFromString(&source, &err, &warn, reinterpret_cast<const char*>(bytes.data()),
                                        static_cast<unsigned int>(bytes.size()), baseDir);
    }
    if (!ok) {
        while (!err.empty() && err.back() == '\n') err.pop_back();
        // Errors start with the file name, as Reader's do. The fixed text stands in when tinygltf
        // fails without a message. Warnings are collected but not passed on.
        error = file + ": " + (err.empty() ? std::string("not a glTF 2.0 file") : err);
        return nullptr;
    }
    return Convert(source, file, error, options);
}

}  // namespace

// ---- [Load]
std::shared_ptr<const GltfModel> GltfLoader::Load(const std::string& path, std::string& error, const GltfLoadOptions& options) {
    // An empty string means no fault. Checked before opening, so that something other than a
    // regular file is never read.
    if (std::string fault = Resources::RegularFileError(path, path); !fault.empty()) {
        error = std::move(fault);
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the file";
        return nullptr;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() > 0x7fffffffu) {
        error = path + ": file too large";
        return nullptr;
    }
    std::error_code ec;
    // A bare name such as "tree.gltf" has no parent path, so the current folder becomes the root.
    Confinement confinement{std::filesystem::weakly_canonical(std::filesystem::path(path).parent_path().empty()
                                                                  ? std::filesystem::current_path()
                                                                  : std::filesystem::path(path).parent_path(),
                                                              ec)};
    // If the folder cannot be resolved, the empty root makes Inside refuse all paths, and only
    // data embedded in the file can load.
    if (ec) confinement.root.clear();
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(&KeepEncodedImage, nullptr);
    // The callbacks get the address of `confinement`, so it has to live until Parse returns.
    loader.SetFsCallbacks({&ConfinedExists, &ExpandNothing, &ConfinedRead, &RefuseWrite, &confinement});
    // The first four bytes decide between GLB and JSON text, not the file extension. The size test
    // keeps memcmp inside a shorter file.
    const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    return Parse(loader, binary, bytes, path, confinement.root.string(), error, options);
}

std::shared_ptr<const GltfModel> GltfLoader::LoadBinary(const std::span<const uint8_t> glb, const std::string& sourceName,
                                                        std::string& error, const GltfLoadOptions& options) {
    if (glb.size() > 0x7fffffffu) {
        error = sourceName + ": file too large";
        return nullptr;
    }
    // Its root is empty, so a model from memory cannot pull in outside files: buffers and images
    // must be embedded.
    Confinement none;
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(&KeepEncodedImage, nullptr);
    loader.SetFsCallbacks({&ConfinedExists, &ExpandNothing, &ConfinedRead, &RefuseWrite, &none});
    // `true` fixes the format: these bytes are read as GLB, and glTF JSON text is not tried.
    return Parse(loader, true, glb, sourceName, "", error, options);
}

// Writes a GLB container: a 12-byte header, a JSON chunk, and a binary chunk only when there is
// binary data. The contents are not checked.
std::vector<uint8_t> PackGlb(const std::string_view json, const std::span<const uint8_t> binary) {
    // Rounds up to a multiple of 4, as GLB requires for chunks: 5 becomes 8, 8 stays 8 and 0 stays
    // 0.
    const auto padded = [](const std::size_t n) { return (n + 3u) & ~std::size_t{3}; };
    const std::size_t jsonLength = padded(json.size());
    const std::size_t binLength = padded(binary.size());
    // 21 bytes of JSON and 6 of binary pad to 24 and 8, so the total is 12 + 8 + 24 + 8 + 8 = 60.
    const std::size_t total = 12 + 8 + jsonLength + (binary.empty() ? 0 : 8 + binLength);
    std::vector<uint8_t> out;
    out.reserve(total);
    const auto word = [&out](const uint32_t v) {
        // Writes the low byte first whatever the machine's byte order, so 0x46546C67 comes out as
        // the letters g, l, T, F.
        for (int b = 0; b < 4; ++b) out.push_back(static_cast<uint8_t>(v >> (8 * b)));
    };
    word(0x46546C67u);  // "glTF"
    word(2);
    word(static_cast<uint32_t>(total));
    // The stored chunk length includes the padding.
    word(static_cast<uint32_t>(jsonLength));
    word(0x4E4F534Au);  // "JSON"
    out.insert(out.end(), json.begin(), json.end());
    // JSON is padded with spaces, which a parser skips as whitespace; zero bytes would not be
    // valid there. The binary chunk below is padded with zeros.
    out.resize(out.size() + (jsonLength - json.size()), ' ');
    if (!binary.empty()) {
        word(static_cast<uint32_t>(binLength));
        word(0x004E4942u);  // "BIN\0"
        out.insert(out.end(), binary.begin(), binary.end());
        out.resize(out.size() + (binLength - binary.size()), 0);
    }
    return out;
}

// ---- [Instantiate]
GameObject* GltfLoader::Instantiate(const GltfModel& model, GameObject* parent, std::string rootName) {
    // "models/tree.glb" gives the name "tree".
    if (rootName.empty()) rootName = std::filesystem::path(model.sourceName).stem().string();
    GameObject* const root = GameObject::Create(rootName, parent);
    // Indexed by node number. An entry that stays null is a node outside the chosen scene, and the
    // second pass has to allow for it.
    std::vector<GameObject*> objects(model.nodes.size(), nullptr);
    // Parents before children, in the file's child order, so sibling order matches the file.
    std::vector<std::pair<int32_t, GameObject*>> pending;
    // Pushed in reverse because the last entry is taken first: roots 0, 1, 2 go in as 2, 1, 0 and
    // come out as 0, 1, 2. The children below are handled the same way.
    for (auto it = model.roots.rbegin(); it != model.roots.rend(); ++it) pending.emplace_back(*it, root);
    while (!pending.empty()) {
        // Copied, not referenced, since pop_back removes the entry at once.
        const auto [index, owner] = pending.back();
        pending.pop_back();
        const GltfNode& node = model.nodes[static_cast<std::size_t>(index)];
        GameObject* const object = GameObject::Create(node.name, owner);
        Transform* const transform = object->GetTransform();
        transform->SetLocalPosition(node.localPosition);
        transform->SetLocalRotation(node.localRotation);
        transform->SetLocalScale(node.localScale);
        objects[static_cast<std::size_t>(index)] = object;
        for (auto child = node.children.rbegin(); child != node.children.rend(); ++child) pending.emplace_back(*child, object);
    }
    for (std::size_t n = 0; n < model.nodes.size(); ++n) {
        const GltfNode& node = model.nodes[n];
        GameObject* const object = objects[n];
        if (object == nullptr || node.mesh < 0) continue;
        const GltfMesh& mesh = model.meshes[static_cast<std::size_t>(node.mesh)];
        std::vector<std::shared_ptr<Material>> materials;
        for (const int32_t m : mesh.materials) {
            // A null is stored for a missing material, not skipped, so that slot i still matches
            // sub-mesh i.
            materials.push_back(m >= 0 ? model.materials[static_cast<std::size_t>(m)].material : nullptr);
        }
        if (node.skin >= 0) {
            const GltfSkin& skin = model.skins[static_cast<std::size_t>(node.skin)];
            auto* const renderer = object->AddComponent<SkinnedMeshRenderer>();
            std::vector<Transform*> bones;
            for (const int32_t joint : skin.joints) {
                GameObject* const bone = objects[static_cast<std::size_t>(joint)];
                // A joint outside the scene leaves a null bone. Dropping it would shift the later
                // ones, and the vertices' joint numbers would point to the wrong bones.
                bones.push_back(bone != nullptr ? bone->GetTransform() : nullptr);
            }
            renderer->SetSharedMesh(mesh.mesh);
            // The skin's skeleton node comes first, then the first joint; a skin with neither gets
            // no root bone.
            const int32_t rootJoint = skin.skeleton >= 0 ? skin.skeleton : (skin.joints.empty() ? -1 : skin.joints[0]);
            Transform* const rootBone = rootJoint >= 0 && objects[static_cast<std::size_t>(rootJoint)] != nullptr
                                            ? objects[static_cast<std::size_t>(rootJoint)]->GetTransform()
                                            : nullptr;
            renderer->SetBones(std::move(bones));
            renderer->SetRootBone(rootBone);
            // The mesh's bind-time box, taken relative to the root bone's bind pose.
            const Bounds bounds = mesh.mesh->GetBounds();
            if (rootBone != nullptr) {
                // Goes from the mesh node's space to the world and on into the root bone's space,
                // so it needs the transforms set in the first pass. Without rotation or scale, a
                // node at x = 1 and a root bone at x = 3 move the box by -2.
                const Matrix4x4 toRoot = rootBone->LocalToWorldMatrix().Inverse() * object->GetTransform()->LocalToWorldMatrix();
                renderer->SetLocalBounds(bounds.Transformed(toRoot));
            } else {
                renderer->SetLocalBounds(bounds);
            }
            renderer->SetSharedMaterials(std::move(materials));
        } else {
            object->AddComponent<MeshFilter>()->SetSharedMesh(mesh.mesh);
            object->AddComponent<MeshRenderer>()->SetSharedMaterials(std::move(materials));
        }
    }
    return root;
}

}  // namespace Engine
