// Usage: coin_draw [--decal] SCENE.wrl WIDTH HEIGHT OUT.png
// Draws a VRML 1.0 scene with the peer renderer into an off-screen OpenGL
// context made here, the way kestrel-preview draws its own: black background,
// the scene's camera with clip planes around the scene, a white headlight
// when the scene brings no light, textures sampled nearest. Writes the
// picture as a PNG; exit code 0 on success, 1 otherwise. --decal sets every
// Texture2 to the DECAL model (the texel as it is, unlit).
#include <GL/osmesa.h>
#include <Inventor/C/glue/gl.h>
#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/SbViewportRegion.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoComplexity.h>
#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoLight.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTexture2.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// The peer looks GL functions up through GLX, which knows no OSMesa context
// and hands out functions that do nothing (texture coordinates of face sets
// were lost): this definition takes the place of the peer's own and asks
// OSMesa instead.
extern "C" void* cc_glglue_getprocaddress(const cc_glglue*, const char* name) {
    return reinterpret_cast<void*>(OSMesaGetProcAddress(name));
}

namespace {
// The scene graph of `path`, referenced; nullptr after telling why.
SoSeparator* ReadScene(const char* path) {
    SoInput input;
    if (!input.openFile(path)) {
        std::fprintf(stderr, "coin_draw: cannot open %s\n", path);
        return nullptr;
    }
    SoSeparator* scene = SoDB::readAll(&input);
    if (!scene) std::fprintf(stderr, "coin_draw: cannot read %s\n", path);
    return scene;
}

// The first node of `type` in `root`, or nullptr.
SoNode* FindFirst(SoNode* root, SoType type) {
    SoSearchAction search;
    search.setType(type);
    search.setInterest(SoSearchAction::FIRST);
    search.apply(root);
    return search.getPath() ? search.getPath()->getTail() : nullptr;
}

// Sets every Texture2 under root to the DECAL model.
void UseDecal(SoNode* root) {
    SoSearchAction search;
    search.setType(SoTexture2::getClassTypeId());
    search.setInterest(SoSearchAction::ALL);
    search.apply(root);
    const SoPathList& paths = search.getPaths();
    for (int i = 0; i < paths.getLength(); ++i) {
        static_cast<SoTexture2*>(paths[i]->getTail())->model = SoTexture2::DECAL;
    }
}

// Puts the camera's clip planes just around the scene's bounding box, as
// the preview does: near and far come from the scene, not the file.
void FitClipPlanes(SoNode* root, const SbViewportRegion& viewport) {
    auto* camera = static_cast<SoCamera*>(FindFirst(root, SoCamera::getClassTypeId()));
    if (!camera) return;
    SoGetBoundingBoxAction bounds(viewport);
    bounds.apply(root);
    const SbBox3f box = bounds.getBoundingBox();
    if (box.isEmpty()) return;
    SbMatrix view;
    view.setTransform(camera->position.getValue(), camera->orientation.getValue(), SbVec3f(1, 1, 1));
    view = view.inverse();
    float nearest = 1e30f, farthest = -1e30f;
    const SbVec3f low = box.getMin(), high = box.getMax();
    for (int corner = 0; corner < 8; ++corner) {
        const SbVec3f point((corner & 1) ? high[0] : low[0], (corner & 2) ? high[1] : low[1],
                            (corner & 4) ? high[2] : low[2]);
        SbVec3f eye;
        view.multVecMatrix(point, eye);
        nearest = std::min(nearest, -eye[2]);
        farthest = std::max(farthest, -eye[2]);
    }
    const float margin = 0.01f * (farthest - nearest) + 1e-6f;
    if (farthest <= 0.0f) farthest = 1.0f;
    camera->nearDistance = std::max(nearest - margin, 1e-4f * farthest);
    camera->farDistance = farthest + margin;
}

// The scene under what the preview adds: nearest texture sampling and, when
// the scene has no light, a white light from the viewer.
SoSeparator* Decorate(SoSeparator* scene) {
    auto* root = new SoSeparator;
    root->ref();
    auto* complexity = new SoComplexity;
    complexity->textureQuality = 0.05f;  // below 0.1: GL_NEAREST, no mipmaps
    root->addChild(complexity);
    if (!FindFirst(scene, SoLight::getClassTypeId())) {
        // Before the camera the view matrix is the identity: the light's
        // direction is in eye space, towards -z.
        root->addChild(new SoDirectionalLight);
    }
    root->addChild(scene);
    return root;
}

bool WritePng(const char* path, const std::vector<unsigned char>& rgb, int width, int height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // GL's rows come bottom first: a negative stride.
    if (!png_image_write_to_file(&image, path, 0, rgb.data(), -width * 3, nullptr)) {
        std::fprintf(stderr, "coin_draw: cannot write %s: %s\n", path, image.message);
        return false;
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    const bool decal = argc > 1 && std::strcmp(argv[1], "--decal") == 0;
    if (decal) {
        --argc;
        ++argv;
    }
    const int width = argc == 5 ? std::atoi(argv[2]) : 0;
    const int height = argc == 5 ? std::atoi(argv[3]) : 0;
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "usage: coin_draw [--decal] SCENE.wrl WIDTH HEIGHT OUT.png\n");
        return 1;
    }
    OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
    std::vector<unsigned char> frame(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    if (!context || !OSMesaMakeCurrent(context, frame.data(), GL_UNSIGNED_BYTE, width, height)) {
        std::fprintf(stderr, "coin_draw: cannot set up an off-screen OpenGL context\n");
        return 1;
    }
    SoDB::init();
    SoSeparator* scene = ReadScene(argv[1]);
    if (!scene) return 1;
    scene->ref();
    if (decal) UseDecal(scene);
    SoSeparator* root = Decorate(scene);
    const SbViewportRegion viewport(static_cast<short>(width), static_cast<short>(height));
    FitClipPlanes(root, viewport);

    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The peer takes the depth test as on, as its own viewers leave it.
    glEnable(GL_DEPTH_TEST);
    SoGLRenderAction render(viewport);
    render.setTransparencyType(SoGLRenderAction::BLEND);
    render.apply(root);
    glFinish();

    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    const bool written = WritePng(argv[4], rgb, width, height);
    root->unref();
    scene->unref();
    OSMesaDestroyContext(context);
    return written ? 0 : 1;
}
