// The Texture2 node: a texture function in a file of its own, declared in
// the header, called in the drawing code and in force for the scope.
#include "appearance/texture.h"

#include <cstring>
#include <string>

#include "appearance/texture_file.h"
#include "appearance/texture_name.h"
#include "conversion/conversion.h"
#include "emit/output_file.h"
#include "conversion/code_writer.h"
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
int ReadFieldToken(Conversion& conv, std::string& text) {
    char token[kTokenSize];
    if (int status = GetSFToken(conv.source, token)) return status;
    text = token;
    return 0;
}

int ReadWrap(Conversion& conv, bool& repeat) {
    std::string text;
    if (int status = ReadFieldToken(conv, text)) return status;
    repeat = (text == "REPEAT");
    return 0;
}

// Reads the image field and keeps the words it holds. An image of no pixels
// (the field's default, `image 0 0 0`, which exporters write beside a file
// name) is no image: it would hide the file and give an empty C table.
int ReadImage(Conversion& conv, TextureSource& source) {
    if (int status = GetSFImage(conv.source, source.width, source.height, source.components, source.pixels))
        return status;
    source.image = source.width > 0 && source.height > 0;
    return 0;
}

// Writes the texture under the name chosen for it. 0, or 1 when its file
// cannot be created.
int WriteTexture(Conversion& conv, const TextureSource& source, const std::string& baseName) {
    const std::string name = ChooseTextureName(conv, baseName, TextureKey(source));
    OutputFile file;
    if (!file.create(OutputPath(conv, TextureFileName(name)))) {
        RecordMessage(conv.source, "Target texture file <%s> could not be opened.", name.c_str());
        return 1;
    }
    file.tellFailuresTo(conv.unwrittenFile, TextureFileName(name));
    if (conv.object.headerOut)
        WriteFormat(*conv.object.headerOut, Precision(conv), "\tvoid\tglTexture%s( void );\n", name);
    WriteIndented(conv, "glTexture%s();\n", name);
    WriteTextureFile(conv, file, name, source);
    file.close();
    conv.object.textureEnabled = 1;
    conv.object.textureCall.clear();
    AppendFormat(conv.object.textureCall, Precision(conv), "glTexture%s();", name);
    return 0;
}

int CloseTexture(Conversion& conv, TextureNode& node) {
    if (!node.opened || (!node.hasFileName && !node.source.image)) {
        RecordMessage(conv.source, "Unbalance brace error (Line:%d).", conv.source.lineNumber);
        return 0;
    }
    if (node.source.image) return WriteTexture(conv, node.source, "Image");
    node.source.bitmapPath = DropQuotes(node.fileName);
    return WriteTexture(conv, node.source, TextureNameOf(node.source.bitmapPath));
}
}  // namespace

int ConvertTexture2(Conversion& conv) {
    TextureNode node;
    char token[kTokenSize];
    for (;;) {
        if (int status = GetSFToken(conv.source, token)) return status;
        int status = 0;
        if (std::strcmp(token, "filename") == 0) {
            status = ReadFieldToken(conv, node.fileName);
            node.hasFileName = true;
        } else if (std::strcmp(token, "image") == 0) {
            status = ReadImage(conv, node.source);
        } else if (std::strcmp(token, "wrapS") == 0) {
            status = ReadWrap(conv, node.source.repeatS);
        } else if (std::strcmp(token, "wrapT") == 0) {
            status = ReadWrap(conv, node.source.repeatT);
        } else if (token[0] == '{') {
            node.opened = true;
        } else if (token[0] == '}') {
            return CloseTexture(conv, node);
        } else {
            RecordMessage(conv.source, "Found <%s> in a TEXTURE2 NODE (Line:%d).", token, conv.source.lineNumber);
            return 0;
        }
        if (status != 0) return status;
    }
}
