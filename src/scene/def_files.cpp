#include "scene/def_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/identifier.h"
#include "conversion/conversion.h"
#include "emit/output_file.h"
#include "conversion/output_frame.h"
#include "emit/write_format.h"

namespace {

// Whether `file` is the source being read: overwriting it would destroy the
// input. Only a file of the source's own name is looked up on disk.
bool IsSourceFile(Conversion& conv, const std::string& file) {
    const std::string& source = conv.sourcePath;
    const std::size_t start = source.find_last_of("/\\");
    const std::string sourceName = start == std::string::npos ? source : source.substr(start + 1);
    if (FoldedCase(sourceName) != FoldedCase(file)) return false;
    std::error_code failure;
    return std::filesystem::equivalent(OutputPath(conv, file), source, failure);
}

// Whether a DEF may not take `functionName`: the main function (whose files
// share the prefix) or an earlier DEF of this conversion took it, its file
// would be the source, or the conversion already wrote a file of that name
// (a texture's, when FILE_PREFIX is tmap).
bool IsTaken(Conversion& conv, const std::string& functionName, const std::string& file) {
    const std::string folded = FoldedCase(functionName);
    return folded == FoldedCase(DeriveBaseName(conv.sourcePath)) || conv.defNamesTaken.count(folded) != 0 ||
           IsSourceFile(conv, file) || WasCreated(conv, file);
}

// The function name a DEF of `name` takes, or empty when all are taken.
std::string FreeFunctionName(Conversion& conv, const std::string& name) {
    const std::string& prefix = conv.settings.filePrefix;
    if (!IsTaken(conv, name, prefix + name + ".c")) return name;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string candidate = name + "_" + letter;
        if (!IsTaken(conv, candidate, prefix + candidate + ".c")) return candidate;
    }
    return std::string();
}
}  // namespace

OutputFile* CreateDefFile(Conversion& conv, const std::string& name, std::string& functionName) {
    const std::string chosen = FreeFunctionName(conv, name);
    if (chosen.empty()) return nullptr;
    OutputFile* out = NewOutputFile(conv);
    if (!out->create(OutputPath(conv, conv.settings.filePrefix + chosen + ".c"))) return nullptr;
    conv.defNamesTaken.insert(FoldedCase(chosen));
    RecordCreated(conv, conv.settings.filePrefix + chosen + ".c");
    out->tellFailuresTo(conv.unwrittenFile, conv.settings.filePrefix + chosen + ".c");
    functionName = chosen;
    return out;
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
