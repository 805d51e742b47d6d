/*
 * Sets up and ends one run, owns its output files and works out names for them. The function name
 * comes from conv.sourcePath, so that path must be set before ResetConversionState is called.
 */
#include "conversion/conversion.h"

#include <filesystem>

#include "base/identifier.h"
#include "emit/output_file.h"
#include "conversion/object_stack.h"

Conversion::Conversion(unsigned threads) : pool(threads) { source.pool = &pool; }

// Stack entries are linked by raw pointers, so the ones still left at the end are freed here.
Conversion::~Conversion() { ReleaseObjectStack(*this); }

std::string OutputPath(const Conversion& conv, const std::string& name) {
    if (conv.directory.empty()) return name;
    return (std::filesystem::path(conv.directory) / name).string();
}

void RecordCreated(Conversion& conv, const std::string& name) { conv.filesCreated.insert(FoldedCase(name)); }

bool WasCreated(const Conversion& conv, const std::string& name) {
    return conv.filesCreated.count(FoldedCase(name)) != 0;
}

OutputFile* NewOutputFile(Conversion& conv) {
    // The list holds pointers, so the address handed out stays valid when the list grows.
    conv.outputFiles.push_back(std::make_unique<OutputFile>());
    return conv.outputFiles.back().get();
}

std::string DeriveBaseName(std::string_view path) {
    std::string name = MakeIdentifier(FileStem(path));
    if (name.size() > 31) name.resize(31);
    return name;
}

int ResetConversionState(Conversion& conv) {
    if (conv.settings.filePrefix.empty()) conv.settings.filePrefix = "glObj";
    if (conv.settings.funcPrefix.empty()) conv.settings.funcPrefix = "glDraw";
    conv.source.lineNumber = 1;
    conv.source.numbers.size = 1;
    conv.object.functionName = DeriveBaseName(conv.sourcePath);
    return 0;
}
