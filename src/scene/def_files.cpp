#include "scene/def_files.h"

#include <algorithm>

#include "conversion/conversion.h"
#include "emit/output_file.h"
#include "conversion/output_frame.h"
#include "emit/write_format.h"

OutputFile* CreateDefFile(Conversion& conv, const std::string& name, std::string& functionName) {
    OutputFile* out = NewOutputFile(conv);
    const std::string stem = conv.settings.filePrefix + name;
    if (out->createExclusive(OutputPath(conv, stem + ".c"))) {
        functionName = name;
        return out;
    }
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string suffix = std::string("_") + letter;
        if (out->createExclusive(OutputPath(conv, stem + suffix + ".c"))) {
            functionName = name + suffix;
            return out;
        }
    }
    return nullptr;
}

void WriteDefOpening(Conversion& conv, OutputFile& out, const std::string& functionName) {
    const std::string& prefix = conv.settings.funcPrefix;
    WriteFormat(out, Precision(conv), "#include \"%s\"\n", conv.headerFileName);
    out.write(kRuleLine);
    out.write("/* OpenGL code generated from VRML format.                                   */\n");
    out.write(kRuleLine);
    WriteFormat(out, Precision(conv), "void\t%s%s\t( void )\n", prefix, functionName);
    out.write("{\n");
    if (conv.object.headerOut)
        WriteFormat(*conv.object.headerOut, Precision(conv), "\tvoid\t%s%s( void );\n", prefix, functionName);
}

namespace {
// defsMet is kept sorted by name, one record per name, so a lookup stays
// logarithmic however many DEFs a scene holds.
std::vector<DefRecord>::iterator Position(Conversion& conv, const std::string& name) {
    return std::lower_bound(conv.defsMet.begin(), conv.defsMet.end(), name,
                            [](const DefRecord& record, const std::string& key) { return record.name < key; });
}
}  // namespace

void RememberDef(Conversion& conv, const std::string& name, const std::string& functionName) {
    auto it = Position(conv, name);
    if (it != conv.defsMet.end() && it->name == name) {
        it->functionName = functionName;
    } else {
        conv.defsMet.insert(it, DefRecord{name, functionName});
    }
}

const std::string* FindDef(Conversion& conv, const std::string& name) {
    auto it = Position(conv, name);
    if (it != conv.defsMet.end() && it->name == name) return &it->functionName;
    return nullptr;
}
