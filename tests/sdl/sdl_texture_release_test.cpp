// A texture made from pixels is freed on release and then draws nothing; the backend's own file and
// text textures stay, since callers share them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlWindow.h"

namespace tess {
namespace {

TEST(SdlTextureReleaseTest, ReleasedPixelsTexturesAreFreedAndDrawNothing) {
    SdlWindowOptions options;
    options.software = true;
    std::string error;
    auto window = SdlWindow::Open(options, &error);
    ASSERT_TRUE(window) << error;
    auto render = std::make_unique<SdlRenderBackend>(*window);

    // A solid quad first, so the backend's own white texture exists and must survive.
    DrawQuad solid;
    solid.dst = {0, 0, 10, 10};
    render->BeginFrame(Color::Black());
    render->Draw(solid);
    render->EndFrame();
    const size_t base = render->TextureCount();

    std::vector<uint8_t> red;
    for (int i = 0; i < 16; ++i) red.insert(red.end(), {255, 0, 0, 255});
    const TextureId id = render->CreateTexture(4, 4, red);
    ASSERT_NE(id, 0u);
    const TextureId text = render->RenderText("12", 20, TextFace::Body);
    EXPECT_EQ(render->TextureCount(), base + (text ? 2 : 1));

    render->ReleaseTexture(id);
    render->ReleaseTexture(id);
    render->ReleaseTexture(0);
    if (text) render->ReleaseTexture(text);
    EXPECT_EQ(render->TextureCount(), base + (text ? 1 : 0));
    EXPECT_EQ(render->Info(id).width, 0);
    if (text) {
        EXPECT_GT(render->Info(text).width, 0);
    }

    DrawQuad q;
    q.texture = id;
    q.dst = {0, 0, 40, 40};
    render->BeginFrame(Color::Black());
    render->Draw(q);
    render->Draw(solid);
    render->EndFrame();
    EXPECT_EQ(render->DrawCallsLastFrame(), 1) << "only the solid quad, drawn with the kept white texture";
}

}  // namespace
}  // namespace tess
