/*
 * Takes one scene through conversion, compilation and drawing, the steps sharing a ConvertedScene,
 * a CameraSettings and a RendererBuild that earlier ones fill for later ones. RunPreview settles
 * the paths and owns the scratch directory; PreviewIn runs the steps in order and stops at the
 * first that fails. A failing step has already printed its reason, so callers only pass the bool
 * up, and RunPreview turns it into the exit code.
 */
#include "preview_run.h"

#include <filesystem>
#include <string>

#include "camera_file.h"
#include "camera_pass.h"
#include "child_process.h"
#include "renderer_build.h"
#include "scene_conversion.h"
#include "scene_glue.h"
#include "scratch_dir.h"
#include "shape_hints_scan.h"
#include "text_files.h"

namespace fs = std::filesystem;

namespace {
// source and output are absolute, config is absolute or empty for none, and build lies inside
// scratch, so removing scratch removes both.
struct PreviewPaths {
    fs::path source, output, config, scratch, build;
};

// The configuration kestrel would read here, unless the options name one.
fs::path ChooseConfiguration(const PreviewOptions& options) {
    // A named file is not looked for here; ConvertInScratch reports it when it cannot be read.
    if (!options.config.empty()) return fs::absolute(options.config);
    const fs::path here = fs::current_path() / "KESTREL.Cfg";
    return fs::exists(here) ? here : fs::path();
}

std::string GeneratedFiles(const ConvertedScene& scene, const fs::path& scratch) {
    std::string list;
    for (const std::string& name : scene.sources) list += (list.empty() ? "" : ", ") + name;
    if (!scene.header.empty()) list += ", " + scene.header;
    for (const char* name : {"Camera.per", "Camera.oth"}) {
        if (fs::exists(scratch / name)) list += std::string(", ") + name;
    }
    return list;
}

// Converts; on success writes the glue file. Returns false after telling why.
bool ConvertStep(const PreviewPaths& paths, const PreviewOptions& options, ConvertedScene& scene,
                 CameraSettings& camera, std::FILE* out, std::FILE* err) {
    if (paths.config.empty()) {
        std::fprintf(out, "Configuration: none (no KESTREL.Cfg in the working directory)\n");
    } else {
        std::fprintf(out, "Configuration: %s\n", paths.config.c_str());
    }
    // This assigns the whole scene, so twoSidedLighting, which the conversion does not fill, has
    // to be set afterwards.
    scene = ConvertInScratch(paths.source, paths.config, paths.scratch);
    if (!scene.warnings.empty()) std::fprintf(err, "%s", scene.warnings.c_str());
    if (scene.exitCode != 0) {
        std::fprintf(err, "kestrel-preview: converting %s failed:\n%s", paths.source.c_str(), scene.console.c_str());
        return false;
    }
    if (!options.frame) camera = ReadSceneCamera(paths.scratch);
    if (camera.kind != CAMERA_NONE) {
        // A second reading of the camera, given a directory of its own under build. It replaces
        // the first only when both are of the same kind; otherwise the first stands.
        const CameraSettings exact = FullPrecisionCamera(paths.source, paths.config, paths.build / "camera-pass");
        if (exact.kind == camera.kind) camera = exact;
    }
    scene.twoSidedLighting = FileAsksTwoSidedLighting(paths.source);
    std::fprintf(out, "Converted %s into %s\n", paths.source.c_str(),
                 GeneratedFiles(scene, paths.scratch).c_str());
    // The glue calls the function by this name, so a name C cannot take is caught here and not as
    // a compiler error. It is empty when the header gave no matching prototype.
    if (!IsCIdentifier(scene.drawFunction)) {
        std::fprintf(err, "kestrel-preview: the drawing function \"%s\" is not a C name; rename the source file\n",
                     scene.drawFunction.c_str());
        return false;
    }
    return true;
}

bool BuildStep(const PreviewPaths& paths, const ConvertedScene& scene, const CameraSettings& camera,
               RendererBuild& build, std::FILE* out, std::FILE* err) {
    // The glue must be on disk before BuildRenderer, which compiles it with the scene's own files.
    const fs::path glue = paths.build / "kestrel_preview_glue.c";
    if (!WriteTextFile(glue, SceneGlueSource(scene, camera))) {
        std::fprintf(err, "kestrel-preview: cannot write %s\n", glue.c_str());
        return false;
    }
    build = BuildRenderer(paths.scratch, paths.build, scene, glue);
    if (!build.built) {
        std::fprintf(err, "kestrel-preview: compiling the generated code with %s failed:\n%s",
                     build.compiler.c_str(), build.output.c_str());
        return false;
    }
    std::fprintf(out, "Compiled %zu C files with %s\n", build.files, build.compiler.c_str());
    return true;
}

bool RenderStep(const PreviewPaths& paths, const PreviewOptions& options, const ConvertedScene& scene,
                const CameraSettings& camera, const RendererBuild& build, std::FILE* out, std::FILE* err) {
    const std::string view = camera.kind == CAMERA_NONE ? "a view framing the scene" : "the camera of " + camera.file;
    const char* lights = scene.hasLights ? "the scene's lights" : "one headlight";
    std::fprintf(out, "Drawing with %s and %s\n", view.c_str(), lights);
    // The arguments follow the renderer's WIDTH HEIGHT OUT.png. The absolute output path names the
    // same file whatever directory the renderer runs in.
    const ChildResult result = RunChild(
        {build.program.string(), std::to_string(options.width), std::to_string(options.height), paths.output.string()},
        paths.source.parent_path().string(), (paths.build / "render.log").string());
    if (result.exitCode != 0) {
        std::fprintf(err, "kestrel-preview: drawing the scene failed (exit code %d):\n%s", result.exitCode,
                     WithoutRepeatedLines(result.output).c_str());
        return false;
    }
    // Messages from a successful run are still passed on, with repeated lines dropped.
    std::fprintf(err, "%s", WithoutRepeatedLines(result.output).c_str());
    std::fprintf(out, "Wrote %s (%d x %d)\n", paths.output.c_str(), options.width, options.height);
    return true;
}

bool PreviewIn(const PreviewPaths& paths, const PreviewOptions& options, std::FILE* out, std::FILE* err) {
    ConvertedScene scene;
    CameraSettings camera;
    RendererBuild build;
    std::error_code failure;
    // build has to exist before the steps run: the camera pass, the glue and both logs go below
    // it.
    fs::create_directory(paths.build, failure);
    if (failure) {
        std::fprintf(err, "kestrel-preview: cannot create %s\n", paths.build.c_str());
        return false;
    }
    return ConvertStep(paths, options, scene, camera, out, err) && BuildStep(paths, scene, camera, build, out, err) &&
           RenderStep(paths, options, scene, camera, build, out, err);
}
}  // namespace

int RunPreview(const PreviewOptions& options, std::FILE* out, std::FILE* err) {
    PreviewPaths paths;
    paths.source = fs::absolute(options.source);
    paths.output = fs::absolute(options.output);
    paths.config = ChooseConfiguration(options);
    paths.scratch = MakeScratchDirectory();
    if (paths.scratch.empty()) {
        std::fprintf(err, "kestrel-preview: cannot create a scratch directory\n");
        return 1;
    }
    // The renderer's files stay apart from the converter's, whatever it names them.
    paths.build = paths.scratch / "preview-build";
    // A failed step comes back as false, so the scratch directory is removed, or kept and named,
    // in that case too.
    const bool written = PreviewIn(paths, options, out, err);
    if (options.keep) std::fprintf(out, "Kept %s\n", paths.scratch.c_str());
    else RemoveScratchDirectory(paths.scratch);
    return written ? 0 : 1;
}
