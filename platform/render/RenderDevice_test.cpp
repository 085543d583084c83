// The screen batch's order and checks, textures from memory and by name, the devices of the
// worlds and where an upload's handle goes back.
#include "render/RenderDevice.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
#include <stb/stb_image_write.h>

#include "engine/Resources.h"
#include "engine/World.h"
#include "render/Graphics.h"
#include "render/Mesh.h"
#include "render/RenderTexture.h"
#include "render/Texture2D.h"

namespace Engine {
namespace {

// Three vertices make 0 to 2 the valid indices; the batch test uses 3 to step just past them.
constexpr std::array<ScreenVertex, 3> kTriangle{{{0, 0, 0, 0, 0xffffffffu}, {10, 0, 1, 0, 0xffffffffu}, {0, 10, 0, 1, 0xffffffffu}}};
constexpr std::array<uint32_t, 3> kIndices{0, 1, 2};

TEST(ScreenBatchTest, DrawsBySortOrderThenSubmissionOrder) {
    RenderDevice& device = Graphics::Device();
    // The null device still collects screen triangles, so the batch can be inspected without a
    // window or a GPU.
    ASSERT_TRUE(device.IsNull());
    device.BeginFrame(100, 100, Color::black);
    const RectInt clip(1, 2, 3, 4);
    // Orders 5 and -1 appear twice on purpose, so a sort that shuffles equal orders would be
    // caught. The submissions get sequences 0 to 4 in this order, and sequence 3, the one of order
    // 0, carries the clip.
    const int32_t orders[] = {5, -1, 5, 0, -1};
    for (const int32_t order : orders) device.SubmitScreenTriangles(nullptr, kTriangle, kIndices, order, order == 0 ? &clip : nullptr);
    const std::array<uint32_t, 3> bad{0, 1, 3};
    device.SubmitScreenTriangles(nullptr, kTriangle, bad, 0, nullptr);  // dropped: an index past the vertices
    device.EndFrame();
    const auto sorted = device.Screen().Sorted();
    ASSERT_EQ(sorted.size(), 5u);
    // Order -1 holds sequences 1 and 4, order 0 holds 3, order 5 holds 0 and 2. The clipped
    // submission therefore lands at position 2.
    const uint32_t expected[] = {1, 4, 3, 0, 2};
    for (std::size_t i = 0; i < sorted.size(); ++i) EXPECT_EQ(sorted[i].sequence, expected[i]) << i;
    EXPECT_TRUE(sorted[2].clipped);
    EXPECT_EQ(sorted[2].clip, clip);
    // Indices are rebased onto the frame's vertex list.
    const auto indices = device.Screen().Indices();
    // sorted[4] is sequence 2. Two submissions of three vertices came before it, so its own index
    // 0 became 6.
    EXPECT_EQ(indices[sorted[4].firstIndex], 6u);
    // The commands stay readable after EndFrame; it is the next BeginFrame that empties the batch.
    device.BeginFrame(100, 100, Color::black);
    EXPECT_EQ(device.Screen().CommandCount(), 0u);
}

TEST(TextureTest, MadeFromPixelsInMemory) {
    // Two RGBA pixels, opaque red and then blue with alpha 128. GetPixel packs red into the lowest
    // byte and alpha into the highest, hence 0xff0000ff and 0x80ff0000.
    const std::array<uint8_t, 8> pixels{255, 0, 0, 255, 0, 0, 255, 128};
    const auto texture = Texture2D::Create("Two", 2, 1, pixels);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Name(), "Two");
    EXPECT_EQ(texture->GetPixel(0, 0), 0xff0000ffu);
    EXPECT_EQ(texture->GetPixel(1, 0), 0x80ff0000u);
    const uint32_t revision = texture->Revision();
    const std::array<uint8_t, 4> green{0, 255, 0, 255};
    EXPECT_TRUE(texture->SetPixels(1, 0, 1, 1, green));
    EXPECT_EQ(texture->GetPixel(1, 0), 0xff00ff00u);
    EXPECT_GT(texture->Revision(), revision);  // uploaded again at its next use
    // A block two wide starting at x 1 would end at 3 on a texture that is 2 wide. The eight bytes
    // are enough for it, so the refusal comes from the area.
    EXPECT_FALSE(texture->SetPixels(1, 0, 2, 1, pixels));
    const auto sprite = Sprite::Create(texture, RectInt(1, 0, 1, 1));
    ASSERT_NE(sprite, nullptr);
    // The sprite covers the second of two pixels, so u runs from 1/2 to 2/2 and v over the full
    // height.
    EXPECT_EQ(sprite->UvMin(), Vector2(0.5f, 0.0f));
    EXPECT_EQ(sprite->UvMax(), Vector2(1.0f, 1.0f));
    EXPECT_EQ(Sprite::Create(texture, RectInt(1, 0, 2, 1)), nullptr);  // past the edge
    // 3 x 1 pixels need 12 bytes and the array holds 8.
    EXPECT_EQ(Texture2D::Create("Wrong", 3, 1, pixels), nullptr);
    EXPECT_EQ(Texture2D::Create("Empty", 0, 0, {}), nullptr);
}

// Gives each test an asset root of its own on disk and an empty texture cache. The process id in
// the directory name keeps test processes running side by side out of each other's files.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() / ("texture-cache-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "textures");
        Resources::SetAssetRoot(root_.string());
        // The cache is shared state that outlasts a test, so an entry of the same name left from
        // before would hide the file written here.
        Textures::Clear();
    }
    void TearDown() override {
        Textures::Clear();
        Resources::ResetAssetRoot();
        std::filesystem::remove_all(root_);
    }
    // Writes a 2 x 2 RGBA picture, eight bytes a row: the given red on the top row and blue below
    // it. Writing a name again replaces the file, which the reload test depends on. A failed
    // ASSERT leaves this helper but not the test that called it.
    void WritePng(const std::string& name, const uint8_t red) const {
        const std::array<uint8_t, 16> pixels{red, 0, 0, 255, red, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
        ASSERT_NE(stbi_write_png((root_ / "textures" / (name + ".png")).c_str(), 2, 2, 4, pixels.data(), 8), 0);
    }
    std::filesystem::path root_;
};

TEST_F(TextureCacheTest, DropsOneEntrySoTheNextGetReadsTheFileAgain) {
    WritePng("Kit", 200);
    const auto first = Textures::Get("textures/Kit");
    ASSERT_NE(first, nullptr);
    // The file's top row is red: rows run bottom up, so it is row 1.
    EXPECT_EQ(first->GetPixel(0, 1), 0xff0000c8u);
    EXPECT_EQ(first->GetPixel(0, 0), 0xffff0000u);
    EXPECT_EQ(Textures::Get("textures/Kit"), first);
    // On disk red goes from 200 (0xc8) to 100 (0x64), so the pixel value tells which version of
    // the file was read.
    WritePng("Kit", 100);
    EXPECT_EQ(Textures::Get("textures/Kit")->GetPixel(0, 1), 0xff0000c8u);  // cached
    EXPECT_TRUE(Textures::Drop("textures/Kit"));
    EXPECT_FALSE(Textures::IsCached("textures/Kit"));
    const auto reloaded = Textures::Get("textures/Kit");
    ASSERT_NE(reloaded, nullptr);
    // Comparing addresses means something here because first is still held: its memory cannot have
    // been reused for the new texture.
    EXPECT_NE(reloaded, first);
    EXPECT_EQ(reloaded->GetPixel(0, 1), 0xff000064u);
    EXPECT_EQ(first->GetPixel(0, 1), 0xff0000c8u);  // a holder keeps its own
    // Drop reports whether there was an entry, and this name has not been asked for yet.
    EXPECT_FALSE(Textures::Drop("textures/Missing"));

    // Three failures that all end in null: no such file, a name that leads out of the asset root,
    // and a file that does not decode.
    EXPECT_EQ(Textures::Get("textures/Missing"), nullptr);
    EXPECT_EQ(Textures::Get("../outside"), nullptr);
    std::ofstream(root_ / "textures" / "Broken.png") << "not a png";
    EXPECT_EQ(Textures::Get("textures/Broken"), nullptr);
}

// A damaged PNG is refused from its chunk table before anything is decoded: a chunk that claims
// more bytes than the file holds, a chunk cut short, or dimensions no texture may have.
TEST_F(TextureCacheTest, ADamagedPngIsRefusedBeforeItsBuffersAreSized) {
    WritePng("Good", 10);
    std::ifstream in(root_ / "textures" / "Good.png", std::ios::binary);
    const std::vector<uint8_t> good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The PNG signature takes 8 bytes and the IHDR chunk 25, so past 33 bytes the width patched
    // below is sure to be present.
    ASSERT_GT(good.size(), 33u);
    std::string error;
    // The unchanged bytes have to decode, or the refusals below would prove nothing about the
    // damage.
    ASSERT_NE(Texture2D::DecodePng(good, "Good", error), nullptr) << error;

    std::vector<uint8_t> runsPast(good.begin(), good.end() - 12);  // the end chunk dropped
    const uint8_t claim[] = {0x5a, 0x00, 0x00, 0x00, 'I', 'D', 'A', 'T', 1, 2, 3, 4};  // 1.5 GB claimed
    runsPast.insert(runsPast.end(), std::begin(claim), std::end(claim));
    // The end chunk is 12 bytes long. Taking off 5 leaves 7, less than the 8 bytes of a chunk's
    // length and type.
    std::vector<uint8_t> cutShort(good.begin(), good.end() - 5);
    std::vector<uint8_t> huge = good;
    // IHDR stores the width in bytes 16 to 19, highest byte first: 0x4e20 is 20000. The chunk's
    // checksum is not updated to match, and the expected error is still the one about the size.
    huge[16] = 0x00, huge[17] = 0x00, huge[18] = 0x4e, huge[19] = 0x20;  // IHDR width 20000
    // Not PNGs: headers of other formats the decoding library reads, declaring 23913 x 20702 in 32
    // bytes, and 16141 x 13594 in 17 bytes that it decodes whole.
    const std::vector<uint8_t> otherFormat = {0x89, 0x00, 0x0a, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x00, 0x00,
                                              0x00, 0x69, 0x5d, 0xde, 0x50, 0x20, 0x00, 'N',  'G',  0x0d, 0x0a,
                                              0x1a, 0x00, 0x00, 0x00, 0x69, 0x5d, 0xde, 0x50, 0x0a, 0x00};
    const std::vector<uint8_t> tinyOtherFormat = {0x89, 0x00, 0x0a, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x89,
                                                  'P',  'N',  'G',  0x0d, 0x3f, 0x1a, 0x35, 0x08};
    const struct {
        const char* name;
        // A reference, so the vectors above must outlive the table.
        const std::vector<uint8_t>& file;
        const char* error;
    } cases[] = {
        {"a chunk longer than the file", runsPast, "damaged PNG: a chunk runs past the end of the file"},
        {"the file cut inside a chunk", cutShort, "damaged PNG: a chunk is cut short"},
        {"a width past 16384", huge, "image of 20000 x 2 is too large"},
        {"another format's header claiming gigabytes", otherFormat, "not a PNG image"},
        {"another format decoding a huge picture from a few bytes", tinyOtherFormat, "not a PNG image"},
    };
    for (const auto& c : cases) {
        // The string is reused, so a message left by the previous case must not be able to satisfy
        // this one.
        error.clear();
        EXPECT_EQ(Texture2D::DecodePng(c.file, c.name, error), nullptr) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

// Takes no draws and records the handles it is given back, as a real device would free them.
class ReleaseRecorder final : public RenderDevice {
public:
    bool IsNull() const override { return false; }
    void BeginFrame(int32_t, int32_t, const Color&) override {}
    void EndFrame() override {}
    bool ReadPixels(const RectInt&, std::span<uint8_t>) override { return false; }
    void ReleaseTexture(const TextureHandle handle) override { textures.push_back(handle); }
    void SetLighting(const LightingSetup&) override {}
    void BeginShadowPass(const Matrix4x4&) override {}
    void EndShadowPass() override {}
    void BeginView(const ViewSetup&) override {}
    void DrawSkybox(const Material&) override {}
    void Draw(const DrawItem&) override {}
    void UploadMesh(const Mesh&) override {}
    void ReleaseMesh(const MeshHandle handle) override { meshes.push_back(handle); }
    bool ReadTargetPixels(const RenderTexture&, const RectInt&, std::span<uint8_t>) override { return false; }
    void ReleaseRenderTarget(const RenderTargetHandle handle) override { targets.push_back(handle); }

    // Handles are kept in the order they come back. The tests compare whole vectors, so a handle
    // released twice would show up.
    std::vector<TextureHandle> textures;
    std::vector<MeshHandle> meshes;
    std::vector<RenderTargetHandle> targets;
};

TEST(RenderDeviceTest, EachWorldStartsOnANullDeviceOfItsOwnThatUploadsNothing) {
    World first;
    World second;
    RenderDevice* devices[2] = {};
    ReleaseRecorder window;
    {
        // Graphics::Device and SetDevice act on the world in scope, which is why each half of the
        // test opens its own.
        const WorldScope scope(first);
        devices[0] = &Graphics::Device();
        Graphics::SetDevice(&window);  // this world's window; the other world keeps its null device
        EXPECT_EQ(&Graphics::Device(), &window);
    }
    {
        const WorldScope scope(second);
        devices[1] = &Graphics::Device();
        EXPECT_TRUE(Graphics::IsHeadless());
        const std::array<Vector3, 3> corners{Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)};
        const std::array<int32_t, 3> triangle{0, 1, 2};
        Mesh mesh;
        mesh.SetVertices(corners);
        ASSERT_TRUE(mesh.SetTriangles(triangle));
        // On a null device this leaves the mesh without a handle for that device's serial.
        Graphics::UploadMesh(mesh);
        EXPECT_TRUE(mesh.DeviceHandle(devices[1]->Serial()).IsNull());
    }
    ASSERT_NE(devices[0], devices[1]);
    EXPECT_TRUE(devices[0]->IsNull());
    // The serial is how a resource knows whose handle it holds, so two devices must not share one.
    EXPECT_NE(devices[0]->Serial(), devices[1]->Serial());
    EXPECT_NE(devices[0]->Serial(), window.Serial());
    const WorldScope scope(first);
    // Null brings back the world's own device, the same object as at the start. It also takes
    // window out of the world, which matters because window is declared later and so destroyed
    // before first.
    Graphics::SetDevice(nullptr);
    EXPECT_EQ(&Graphics::Device(), devices[0]);
}

TEST(RenderDeviceTest, AnUploadGoesBackToItsOwnDeviceOnlyWhileThatDeviceDraws) {
    // Held on the heap so that it can be destroyed midway while a texture carrying its serial
    // lives on.
    auto recorder = std::make_unique<ReleaseRecorder>();
    const uint32_t serial = recorder->Serial();
    ReleaseRecorder other;
    // Fakes an upload: a 1 x 1 texture is stamped with a handle and a serial without any device
    // having received it.
    const auto texture = [](const uint32_t handle, const uint32_t device) {
        const std::array<uint8_t, 4> pixel{};
        auto t = Texture2D::Create("t", 1, 1, pixel);
        t->SetDeviceHandle(TextureHandle(handle), t->Revision(), device);
        return t;
    };
    Graphics::SetDevice(recorder.get());
    {
        // The end of this block does the work: the destructors hand the uploads back. Mesh, target
        // and texture all use number 3 and must still reach three separate lists.
        auto mesh = std::make_unique<Mesh>();
        mesh->SetDeviceHandle(MeshHandle(3), 1, serial);
        auto target = std::make_unique<RenderTexture>("target", 4, 4);
        target->SetDeviceHandle(RenderTargetHandle(3), serial);
        EXPECT_EQ(mesh->DeviceHandle(serial), MeshHandle(3));
        EXPECT_TRUE(mesh->DeviceHandle(other.Serial()).IsNull()) << "another device reads no upload";
        auto made = texture(3, serial);
        auto elsewhere = texture(4, other.Serial());  // made by a device not drawing now
        auto never = texture(0, serial);              // never uploaded
    }
    // One handle in each list. Texture 4 carries the other device's serial and handle 0 means no
    // upload, so neither arrives here.
    EXPECT_EQ(recorder->meshes, std::vector<MeshHandle>{MeshHandle(3)});
    EXPECT_EQ(recorder->textures, std::vector<TextureHandle>{TextureHandle(3)});
    EXPECT_EQ(recorder->targets, std::vector<RenderTargetHandle>{RenderTargetHandle(3)});
    // Nor does texture 4 reach its own device, because that one is not drawing.
    EXPECT_TRUE(other.textures.empty());

    // An upload that outlives its device has nothing to free, whichever device draws then.
    auto orphan = texture(5, serial);
    Graphics::SetDevice(nullptr);
    // Being alive follows the device object and not whether Graphics draws with it.
    EXPECT_TRUE(RenderDevice::IsAlive(serial));
    recorder.reset();
    EXPECT_FALSE(RenderDevice::IsAlive(serial));
    // The texture still carries handle 5 and the serial of a destroyed device; destroying it must
    // not touch that device.
    orphan.reset();
    // The end of one device must leave the serials of the others alive.
    EXPECT_TRUE(RenderDevice::IsAlive(other.Serial()));
}

}  // namespace
}  // namespace Engine
