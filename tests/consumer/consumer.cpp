// Draws the scene built into the program off screen and counts the pixels
// it covered, then converts the same scene again through the library into a
// scratch directory. Prints "drawn N pixels, converted again" and exits 0, or
// says what failed and exits 1.
#include <GL/osmesa.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <kestrel/kestrel.h>

extern "C" void glDrawBox(void);  // written by kestrel_add_scene

namespace {
constexpr int kSize = 64;

int CoveredPixels() {
    std::vector<unsigned char> frame(kSize * kSize * 4);
    OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGBA, 16, 0, 0, nullptr);
    if (!context || !OSMesaMakeCurrent(context, frame.data(), GL_UNSIGNED_BYTE, kSize, kSize)) return -1;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glOrtho(-1, 1, -1, 1, -2, 2);
    glMatrixMode(GL_MODELVIEW);
    glDrawBox();
    glFinish();
    const bool fine = glGetError() == GL_NO_ERROR;
    OSMesaDestroyContext(context);
    if (!fine) return -1;
    int covered = 0;
    for (int i = 0; i < kSize * kSize; ++i) covered += frame[4 * i] + frame[4 * i + 1] + frame[4 * i + 2] != 0;
    return covered;
}
}  // namespace

int main() {
    const int covered = CoveredPixels();
    if (covered <= 0) {
        std::printf("the built-in scene drew nothing (%d)\n", covered);
        return 1;
    }
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kestrel-consumer-run";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    kestrel::Request request;
    request.source = CONSUMER_SCENE;
    request.directory = dir.string();
    request.console = nullptr;
    const int code = kestrel::Convert(request);
    const bool written = std::filesystem::exists(dir / "glObjBox.c") && std::filesystem::exists(dir / "glObjLeft.c");
    std::filesystem::remove_all(dir);
    if (code != 0 || !written) {
        std::printf("the library call failed (exit code %d)\n", code);
        return 1;
    }
    std::printf("drawn %d pixels, converted again\n", covered);
    return 0;
}
