/*
 * Feeds the batches of a DrawList to the render device in list order, either on a direct call or
 * from a frame hook that first rebuilds the list.
 */
#include "ui/CanvasRenderer.h"

#include <memory>

#include "ui/CanvasDraw.h"
#include "ui/Font.h"

namespace Engine::UI {

void SubmitDrawList(const DrawList& list, RenderDevice& device) {
    for (const DrawBatch& batch : list.Batches()) {
        if (batch.IndexCount == 0) continue;
        const Texture2D* const texture = batch.Font != nullptr ? batch.Font->Texture() : batch.Texture;
        device.SubmitScreenTriangles(texture, list.VerticesOf(batch), list.IndicesOf(batch), batch.SortOrder,
                                     batch.Clipped ? &batch.Clip : nullptr);
    }
}

HookId AddCanvasDrawHook(RenderDevice& device, const int order) {
    auto list = std::make_shared<DrawList>();
    // The hook owns the list through the shared pointer but holds the device by reference, so the
    // device must outlive the hook.
    return Loop::AddHook(FramePhase::Drawing, [list, &device] {
        DrawCanvases(*list);
        SubmitDrawList(*list, device);
    }, order);
}

}  // namespace Engine::UI
