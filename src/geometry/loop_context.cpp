/*
 * Copies the conversion's settings into a loop context by value, while the context's step callback
 * keeps acting on the live conversion.
 */
#include "geometry/loop_context.h"

#include <utility>

#include "conversion/conversion.h"
#include "emit/output_file.h"

bool LoopFormWanted(Conversion& conv) {
    // The null test comes first, so a conversion without a code stream yields false.
    return conv.settings.build == kBuildLoop && conv.object.codeOut && conv.object.codeOut->isOpen();
}

LoopContext CurrentLoopContext(Conversion& conv, std::function<void(StepAt at, std::int32_t index)> step) {
    LoopContext context;
    context.precision = Precision(conv);
    context.depth = conv.object.depth;
    context.minimum = conv.settings.minLoop;
    context.normalBinding = conv.object.normalBinding;
    context.materialBinding = conv.object.materialBinding;
    context.counterClockwise = conv.object.vertexOrdering != 0;
    // `conv` is captured by reference, so the context must not be used after the conversion is
    // gone.
    context.step = [&conv, step = std::move(step)](StepAt at, std::int32_t index, long depth, OutputFile& out) {
        OutputFile* const code = conv.object.codeOut;
        const std::int16_t saved = conv.object.depth;
        // Stream and depth change together, so text the step writes through conv.object lands in
        // `out`, indented for its place in the generated loop.
        conv.object.codeOut = &out;
        conv.object.depth = static_cast<std::int16_t>(depth);
        step(at, index);
        conv.object.codeOut = code;
        conv.object.depth = saved;
    };
    return context;
}
