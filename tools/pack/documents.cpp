/*
 * Turns YAML sources into assets: each recognised file is merged with the files it names under
 * `from:` and encoded under its key, and scenes are then baked as well. The work runs in passes
 * over one set of documents, many at a time, and the threads share parsed and flattened values
 * through memos behind one mutex.
 */
#include "engine/assets/message_pack.h"
#include "engine/scene/document.h"
#include "pack/job.h"
#include "pack/scene_baking.h"
#include "pack/steps.h"

namespace pack {
namespace {

using engine::Value;
using Names = std::set<std::string>;

/// A YAML file that becomes one asset.
struct Document {
    const SourceFile* file;
    std::string key;
    std::string bundle;
    /// What goes before and after a name under `from:` to make the path of a file.
    std::string baseFolder, baseEnding;
    // The names found under `from:`, filled by the first pass of Pack and followed by Recipe.
    Names bases;

    bool IsScene() const { return key.ends_with(".scene"); }
    bool DescribesNodes() const { return IsScene() || key.ends_with(".prefab"); }
    std::string PathOfBase(const std::string& name) const { return baseFolder + '/' + name + baseEnding; }
};

std::optional<Document> Classify(const SourceFile& file) {
    const std::string folder = *file.path.begin();
    const std::string kind = file.path.stem().extension();
    // A file such as things/oak.look.yaml has the kind .look, so a base named elm is sought at
    // things/elm.look.yaml. This test comes first, so such a file keeps its kind in any folder.
    if (!kind.empty()) return Document{&file, file.Stem(), file.BundleName(), folder, kind + ".yaml"};
    if (folder == "templates") return Document{&file, file.Stem() + ".prefab", file.BundleName(), folder, ".yaml"};
    if (folder == "animations") return Document{&file, file.Stem() + ".controller", file.BundleName(), folder, ".yaml"};
    if (folder == "scenes")
        return Document{&file, file.Stem() + ".scene", "scenes_" + file.Stem(), "templates", ".yaml"};
    return std::nullopt;
}

void VisitScalars(const Value& value, bool underFrom, const std::function<void(const std::string&, bool)>& visit) {
    if (value.IsScalar()) return visit(value.AsText(), underFrom);
    for (const Value& item : value.IsList() ? value.AsList() : value.AsMap()) {
        // A list hands the flag on and a map sets it anew by key: in `from: [a, b]` both texts
        // count, in `from: {x: a}` none does.
        VisitScalars(item, value.IsList() ? underFrom : item.key == "from", visit);
    }
}

Names NamesUnderFrom(const Value& document) {
    Names names;
    VisitScalars(document, false, [&](const std::string& text, bool underFrom) {
        if (underFrom) names.insert(text);
    });
    return names;
}

/// The texts that end like the key of an asset.
Names PossibleKeys(const Value& document) {
    Names keys;
    VisitScalars(document, false, [&](const std::string& text, bool) {
        const std::size_t point = text.rfind('.');
        // "oak.prefab" is taken, "1.5" is not, nor is a text that ends in a point.
        if (point != text.npos && text[point + 1] >= 'a' && text[point + 1] <= 'z') keys.insert(text);
    });
    return keys;
}

class DocumentSet {
public:
    explicit DocumentSet(Job& job) : job_(job) {
        for (const SourceFile* file : job.Files("", ".yaml")) {
            if (auto document = Classify(*file)) documents_.push_back(std::move(*document));
        }
        // Runs after the list is complete, because growth would move the documents that the map
        // and the memos point to.
        for (const Document& document : documents_) byPath_[document.file->path] = &document;
    }

    void Pack() {
        // All bases must be known before the second pass, where the recipe of one document reads
        // the bases of others.
        ForEach([&](Document& document) { document.bases = FindBases(document); });
        ForEach([&](Document& document) { job_.Add(document.bundle, Flattened(document)); });
        // A fault in the job so far stops the baking, so that no scene is built on a broken
        // document.
        if (!job_.Faults().empty()) return;
        for (const Document& scene : documents_) {
            if (scene.IsScene()) job_.Attempt(scene.file->Place(), [&] { job_.Add(scene.bundle, Baked(scene)); });
        }
    }

private:
    using Memo = std::map<const Document*, Value>;

    void ForEach(const std::function<void(Document&)>& work) {
        InParallel(documents_.size(),
                   [&](std::size_t i) { job_.Attempt(documents_[i].file->Place(), [&] { work(documents_[i]); }); });
    }

    Names FindBases(const Document& document) {
        // The names travel in the `uses` of a nameless asset, the form that the cache takes; a hit
        // spares parsing the file.
        const auto scan = [&] { return PackedAssets{{.uses = NamesUnderFrom(Parsed(document))}}; };
        return job_.Cached("bases " + document.file->digest, scan).front().uses;
    }

    PackedAssets Flattened(const Document& document) {
        return job_.Cached("flat " + Recipe(document), [&] {
            const Value& flat = Flatten(document, {});
            // The keys are sought in the flat value, so what comes from a base counts too.
            return PackedAssets{{document.key, EncodeValue(flat), {}, document.file->Place(), PossibleKeys(flat)}};
        });
    }

    PackedAssets Baked(const Document& scene) {
        return job_.Cached("baked " + Recipe(scene), [&] { return BakeScene(scene.file->Stem(), Flatten(scene, {})); });
    }

    /// The result depends on the file, on all that it builds on, and on the engine's code in this program.
    std::string Recipe(const Document& document) const {
        std::vector<const Document*> used{&document};
        std::string recipe = job_.ProgramDigest();
        // `used` grows while it is walked. A base reached twice counts once, so circles end, and a
        // missing one is passed over here, since Flatten reports it.
        for (std::size_t i = 0; i < used.size(); ++i) {
            recipe += used[i]->file->digest;
            for (const std::string& name : used[i]->bases) {
                const Document* base = Find(used[i]->PathOfBase(name));
                if (base && std::ranges::find(used, base) == used.end()) used.push_back(base);
            }
        }
        return recipe;
    }

    const Value& Flatten(const Document& document, std::vector<const Document*> heirs) {
        heirs.push_back(&document);
        const auto lookup = [&](const Value& from) {
            const std::string path = document.PathOfBase(from.AsText());
            const Document* base = Find(path);
            if (!base) from.Fail(fmt::format("unknown template \"{}\": there is no {}", from.AsText(), path));
            // `heirs` is a copy for each branch: two bases may share a third, but none may lead
            // back to a document above it.
            if (std::ranges::count(heirs, base)) from.Fail(fmt::format("\"{}\" builds on itself", from.AsText()));
            return Flatten(*base, heirs);
        };
        const Value& written = Parsed(document);
        if (!document.DescribesNodes() && !written.Find("from")) return written;
        return Remember(flattened_, document, [&] { return engine::FlattenDocument(written, lookup); });
    }

    const Value& Parsed(const Document& document) {
        return Remember(parsed_, document, [&] { return document.file->ReadYaml(); });
    }

    /// Two threads may make the same value, which is cheaper than having one wait.
    const Value& Remember(Memo& memo, const Document& document, const std::function<Value()>& make) {
        std::unique_lock lock(mutex_);
        if (const auto known = memo.find(&document); known != memo.end()) return known->second;
        // Flatten comes back here for the bases while `make` runs, and would lock the same mutex
        // twice if it were still held.
        lock.unlock();
        Value value = make();
        lock.lock();
        // The first value stored wins and is never replaced, so references handed out earlier stay
        // valid as the map grows.
        return memo.try_emplace(&document, std::move(value)).first->second;
    }

    const Document* Find(const std::string& path) const {
        const auto found = byPath_.find(path);
        return found == byPath_.end() ? nullptr : found->second;
    }

    Job& job_;
    std::vector<Document> documents_;
    std::map<std::string, const Document*> byPath_;
    std::mutex mutex_;
    Memo parsed_, flattened_;
};

}  // namespace

void PackDocuments(Job& job) {
    DocumentSet(job).Pack();
}

}  // namespace pack
