// The peer of the benchmark: reads a VRML 1.0 file with Coin3D's SoDB::readAll
// and does nothing else, so its time is the time to read the scene.
#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: coin_read FILE.wrl\n");
        return 2;
    }
    SoDB::init();
    SoInput input;
    if (!input.openFile(argv[1])) return 1;
    SoSeparator* root = SoDB::readAll(&input);
    if (!root) return 1;
    root->ref();
    root->unref();
    return 0;
}
