// The Texture2 node: a texture function in a file of its own, declared in
// the header, called in the drawing code and in force for the scope.
#include "appearance/texture.h"

#include <cstring>
#include <string>

#include "appearance/texture_file.h"
#include "appearance/texture_name.h"
#include "driver/conversion_state.h"
#include "emit/output_file.h"
#include "emit/write_format.h"
#include "reader/messages.h"
#include "reader/token_reader.h"
#include "scene/node_handlers.h"

namespace {
// The node as read so far.
struct TextureNode {
    TextureSource source;
    std::string fileName;  // the token after "filename", as read
    bool hasFileName = false;
    bool opened = false;
};

// Reads the token after a field name into `text`.
int ReadFieldToken(std::string& text) {
    char token[kTokenSize];
    if (int status = GetSFToken(token)) return status;
    text = token;
    return 0;
}

int ReadWrap(bool& repeat) {
    std::string text;
    if (int status = ReadFieldToken(text)) return status;
    repeat = (text == "REPEAT");
    return 0;
}

// Reads the image field and keeps the words it holds.
int ReadImage(TextureSource& source) {
    std::int32_t held = 0;
    if (int status = GetSFImage(source.width, source.height, source.components, held)) return status;
    source.image = true;
    source.pixels.resize(static_cast<std::size_t>(held));
    for (std::int32_t i = 0; i < held; ++i) source.pixels[static_cast<std::size_t>(i)] = ScratchWord(i);
    return 0;
}

// Writes the texture under the name chosen for it. 0, or 1 when its file
// cannot be created.
int WriteTexture(const TextureSource& source, const std::string& baseName) {
    const std::string name = ChooseTextureName(baseName, TextureKey(source));
    OutputFile file;
    if (!file.create("tmap" + name + ".c")) {
        RecordMessage("Target texture file <%s> could not be opened.", name.c_str());
        return 1;
    }
    if (conv.object.headerOut) WriteFormat(*conv.object.headerOut, "\tvoid\tglTexture%s( void );\n", {name});
    WriteIndented("glTexture%s();\n", {name});
    WriteTextureFile(file, name, source);
    file.close();
    conv.object.textureEnabled = 1;
    conv.object.textureCall.clear();
    AppendFormat(conv.object.textureCall, "glTexture%s();", {name});
    return 0;
}

int CloseTexture(TextureNode& node) {
    if (!node.opened || (!node.hasFileName && !node.source.image)) {
        RecordMessage("Unbalance brace error (Line:%d).", conv.lineNumber);
        return 0;
    }
    if (node.source.image) return WriteTexture(node.source, "Image");
    node.source.bitmapPath = DropQuotes(node.fileName);
    return WriteTexture(node.source, TextureNameOf(node.source.bitmapPath));
}
}  // namespace

int ConvertTexture2() {
    TextureNode node;
    char token[kTokenSize];
    for (;;) {
        if (int status = GetSFToken(token)) return status;
        int status = 0;
        if (std::strcmp(token, "filename") == 0) {
            status = ReadFieldToken(node.fileName);
            node.hasFileName = true;
        } else if (std::strcmp(token, "image") == 0) {
            status = ReadImage(node.source);
        } else if (std::strcmp(token, "wrapS") == 0) {
            status = ReadWrap(node.source.repeatS);
        } else if (std::strcmp(token, "wrapT") == 0) {
            status = ReadWrap(node.source.repeatT);
        } else if (token[0] == '{') {
            node.opened = true;
        } else if (token[0] == '}') {
            return CloseTexture(node);
        } else {
            RecordMessage("Found <%s> in a TEXTURE2 NODE (Line:%d).", token, conv.lineNumber);
            return 0;
        }
        if (status != 0) return status;
    }
}
