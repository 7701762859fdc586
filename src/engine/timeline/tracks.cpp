/*
 * Describes a clip's span to the schema and works out its weight from its fades.
 */
#include "engine/timeline/tracks.h"

#include "engine/scene/registry.h"

namespace engine {

void ClipSpan::Describe(Schema<ClipSpan>& schema) {
    schema.Field("start", &ClipSpan::start);
    schema.Field("end", &ClipSpan::end);
    schema.Field("fadeIn", &ClipSpan::fadeIn);
    schema.Field("fadeOut", &ClipSpan::fadeOut);
}

float ClipSpan::WeightAt(float time) const {
    if (!Contains(time)) return 0;
    const float in = fadeIn > 0 ? Clamp01((time - start) / fadeIn) : 1;
    const float out = fadeOut > 0 ? Clamp01((end - time) / fadeOut) : 1;
    // From 0 to 4 with fadeIn 2 and fadeOut 1, time 1 gives min(0.5, 1) = 0.5.
    return std::min(in, out);
}

}  // namespace engine
