// Picking a font file through fontconfig. Only faces that cover Japanese qualify: the
// game's texts are Japanese, and a Latin face would draw empty boxes.

#include "platform/sdl/fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace platform {
namespace {

// A rounded face close to the pop face the game asks for (fonts-motoya-l-maruberi).
constexpr const char* roundedFamily = "MotoyaLMaru";

// One installed face, copied out of fontconfig so that it outlives the font set. The defaults
// stand when a property is absent from the pattern.
struct Face {
    std::vector<std::string> families;
    std::string file;
    int index = 0;
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
};

std::vector<Face> japaneseFaces() {
    FcInit();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcObjectSet* objects =
        FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    std::vector<Face> faces;
    for (int i = 0; set != nullptr && i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        Face face;
        FcChar8* value = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &value) != FcResultMatch) continue;
        face.file = reinterpret_cast<const char*>(value);
        // A face can carry several family names, for instance one per language, and hasFamily
        // accepts a match on any of them.
        for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &value) == FcResultMatch; ++n)
            face.families.emplace_back(reinterpret_cast<const char*>(value));
        // One file can be a collection of several faces; the index tells which to open.
        FcPatternGetInteger(font, FC_INDEX, 0, &face.index);
        FcPatternGetInteger(font, FC_WEIGHT, 0, &face.weight);
        FcPatternGetInteger(font, FC_SLANT, 0, &face.slant);
        faces.push_back(std::move(face));
    }
    if (set != nullptr) FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    // fontconfig lists in no fixed order; sort so that the same machine picks the same file.
    std::sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) {
        return a.file != b.file ? a.file < b.file : a.index < b.index;
    });
    return faces;
}

bool hasFamily(const Face& face, const std::string& family) {
    return std::any_of(face.families.begin(), face.families.end(), [&](const std::string& name) {
        return FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(name.c_str()),
                                  reinterpret_cast<const FcChar8*>(family.c_str())) == 0;
    });
}

// The family fontconfig itself would pick for a plain Japanese sans text.
std::string preferredSansFamily() {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    // FcFontMatch expects both substitutions to have run first: the first applies the configured
    // aliases that turn "sans-serif" into real families, the second fills in defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string family;
    FcChar8* value = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch)
        family = reinterpret_cast<const char*>(value);
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return family;
}

const Face* closestWeight(const std::vector<Face>& faces, const std::string& family, bool bold) {
    const int wanted = bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
    const Face* best = nullptr;
    auto score = [&](const Face& face) {
        // Doubling the weight distance makes slant a mere tie-breaker. For bold (200), an upright
        // face of weight 180 scores 40 and a slanted one of 200 scores 1, so the slanted one wins;
        // at equal weight the upright one does.
        return std::abs(face.weight - wanted) * 2 + (face.slant != FC_SLANT_ROMAN ? 1 : 0);
    };
    for (const Face& face : faces) {
        if (!family.empty() && !hasFamily(face, family)) continue;
        // The strict comparison keeps the earlier face on equal scores, which with the sorted list
        // makes the choice repeatable. The result points into `faces` and is valid as long as that
        // vector.
        if (best == nullptr || score(face) < score(*best)) best = &face;
    }
    return best;
}

}  // namespace

// Tries the family asked for, then the rounded one, then fontconfig's sans family, then any
// Japanese face. An empty name skips the first two steps. The result has an empty file when no
// face covers Japanese.
FontChoice chooseFont(const std::string& utf8Family, bool bold) {
    const std::vector<Face> faces = japaneseFaces();
    const Face* face = nullptr;
    if (!utf8Family.empty()) {
        face = closestWeight(faces, utf8Family, bold);
        if (face == nullptr) face = closestWeight(faces, roundedFamily, bold);
    }
    if (face == nullptr) {
        const std::string sans = preferredSansFamily();
        if (!sans.empty()) face = closestWeight(faces, sans, bold);
    }
    if (face == nullptr) face = closestWeight(faces, "", bold);
    if (face == nullptr) return {};
    // Thickening is asked for when bold was wanted but the closest face is lighter than demibold
    // (180): a regular face of 80 gets it, one of 180 does not. The path is copied, as `faces`
    // ends with this call.
    return FontChoice{face->file, face->index, bold && face->weight < FC_WEIGHT_DEMIBOLD};
}

}  // namespace platform
