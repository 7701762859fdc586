#include "engine/scene/node.h"

#include <algorithm>
#include <array>

#include "engine/base/globals.h"
#include "engine/base/strings.h"
#include "engine/scene/data_reader.h"
#include "engine/scene/scene_list.h"
#include "engine/scene/scheduler.h"

namespace engine {
namespace {

Node* OrActiveScene(Node* parent) {
    return parent ? parent : &Global<SceneList>().Active();
}

void CopyDescribedData(const Node& from, const Node& to, const CloneMap& clones) {
    for (std::size_t i = 0; i < to.Components().size(); ++i) {
        const Component* source = from.Components()[i];
        source->GetClass().CopyFields(dynamic_cast<const void*>(source), dynamic_cast<void*>(to.Components()[i]),
                                      clones);
    }
    for (std::size_t i = 0; i < to.Children().size(); ++i) {
        CopyDescribedData(*from.Children()[i], *to.Children()[i], clones);
    }
}

}  // namespace

/// Where the changes of a long list of children began, for its latest versions: both rise from one entry to the next,
/// for a change that begins no later than the latest entries stands for them too. The oldest entries are forgotten,
/// and a reader that last looked before them reads all the children again.
struct Node::ChildChanges {
    /// A shorter list is read whole, which costs less than keeping this.
    static constexpr std::size_t kLongList = 32;
    /// More than the rows that a list adds in a frame, so that a reader that looks once a frame finds its version.
    static constexpr std::size_t kKept = 16;
    std::uint64_t forgotten;
    std::array<std::uint64_t, kKept> version{};
    std::array<std::size_t, kKept> from{};
    std::size_t count = 0;

    explicit ChildChanges(std::uint64_t before) : forgotten(before) {}

    void Note(std::uint64_t changed, std::size_t index) {
        while (count > 0 && from[count - 1] >= index) --count;
        if (count == kKept) {
            forgotten = version[0];
            std::copy(version.begin() + 1, version.end(), version.begin());
            std::copy(from.begin() + 1, from.end(), from.begin());
            --count;
        }
        version[count] = changed;
        from[count] = index;
        ++count;
    }

    std::size_t FirstSince(std::uint64_t seen, std::size_t none) const {
        if (seen < forgotten) return 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (version[i] > seen) return std::min(from[i], none);
        }
        return none;
    }
};

// The pool gives objects of one size on whole runs of that size, so at this size each node begins a cache line.
static_assert(sizeof(Node) == 256);

Node::Node(std::string name, Node* parent) : name_(std::move(name)) {
    MoveUnder(parent);
}

Node::~Node() = default;

Node& Node::Create(std::string name, Node* parent) {
    if (parent && !parent->IsAlive()) detail::ThrowDeadRef();
    Node& node = *new Node(std::move(name), OrActiveScene(parent));
    node.RefreshActivity();
    return node;
}

Node& Node::Clone(Node* parent) const {
    Node& clone = CloneSilently(parent);
    clone.RefreshActivity();
    return clone;
}

Node& Node::CloneAt(Vec3 position, Vec3 angles, Node* parent) const {
    Node& clone = CloneSilently(parent);
    clone.SetPosition(position);
    clone.SetAngles(angles);
    clone.RefreshActivity();
    return clone;
}

Node& Node::CloneSilently(Node* parent) const {
    if (!IsAlive() || (parent && !parent->IsAlive())) detail::ThrowDeadRef();
    CloneMap clones;
    Node& clone = CloneStructure(nullptr, clones);
    CopyDescribedData(*this, clone, clones);
    clone.MoveUnder(OrActiveScene(parent));
    return clone;
}

Node& Node::CloneStructure(Node* parent, CloneMap& clones) const {
    Node& clone = *new Node(name_, parent);
    clones.Add(*this, clone);
    clone.layer_ = layer_;
    clone.activeSelf_ = activeSelf_;
    clone.localPosition_ = localPosition_;
    clone.localAngles_ = localAngles_;
    clone.localScale_ = localScale_;
    if (rect_) {
        clone.rect_ = std::make_unique<RectTransform>(*rect_);
        clone.rect_->node_ = &clone;
    }
    for (const Component* component : components_) clones.Add(*component, clone.Attach(component->GetClass()));
    for (const Node* child : children_) child->CloneStructure(&clone, clones);
    return clone;
}

void Node::Destroy() {
    if (doomed_) return;
    doomed_ = true;
    ChildChanged();
    DestroyAfter(0);
}

// One count for the whole game, so that a node never comes back to a version that a layout has already read. A node
// that is not among its parent's children yet is about to join them at the end. The search starts there, where a long
// list adds its rows.
void Node::ChildChanged() const {
    static std::uint64_t changes = 0;
    if (!parent_) return;
    const std::uint64_t before = std::exchange(parent_->childrenVersion_, ++changes);
    const auto& siblings = parent_->children_;
    std::unique_ptr<ChildChanges>& log = parent_->childChanges_;
    if (!log && siblings.size() < ChildChanges::kLongList) return;
    if (!log) log = std::make_unique<ChildChanges>(before);
    log->Note(changes, IndexAmongSiblings());
}

// Where it was last found is checked first: a long list's rows stay where they are far more often than not, and a
// search on each move of each row would cost the square of the list.
std::size_t Node::IndexAmongSiblings() const {
    const auto& siblings = parent_->children_;
    if (siblingHint_ < siblings.size() && siblings[siblingHint_] == this) return siblingHint_;
    const auto found = std::ranges::find(siblings.rbegin(), siblings.rend(), this);
    if (found == siblings.rend()) return siblings.size();
    siblingHint_ = static_cast<std::uint32_t>(siblings.rend() - found - 1);
    return siblingHint_;
}

std::size_t Node::FirstChildChangedSince(std::uint64_t version) const {
    if (version >= childrenVersion_) return children_.size();
    return childChanges_ ? childChanges_->FirstSince(version, children_.size()) : 0;
}

void Node::DestroyAfter(float seconds) {
    Global<Scheduler>().Doom(seconds, {this, &Node::DestroyNow});
}

void Node::DestroyNow() {
    if (dying_) return;
    ChildChanged();
    MarkDying();
    const std::vector<Component*> doomed = ComponentsBelow(Inactive::Include);
    for (Component* component : doomed) component->Reconcile();
    for (Component* component : doomed) component->RunDestroyedHook();
    if (!IsAlive()) return;  // A hook has destroyed an ancestor.
    if (parent_) {
        if (!worldIsStale_ && parent_->freshChildren_ > 0) --parent_->freshChildren_;
        std::erase(std::exchange(parent_, nullptr)->children_, this);
    }
    RetireTree();
}

void Node::MarkDying() {
    dying_ = true;
    activeInHierarchy_ = false;
    for (Component* component : components_) component->dying_ = true;
    for (Node* child : children_) child->MarkDying();
}

// Components are freed before their node and children before their parent, so that destructors may look upwards.
void Node::RetireTree() {
    dying_ = true;
    for (Node* child : std::exchange(children_, {})) child->RetireTree();
    for (Component* component : std::exchange(components_, {})) {
        component->Reconcile();
        component->RunDestroyedHook();
        Retire(component);
    }
    Retire(this);
}

std::string Node::Path() const {
    return Parent() ? parent_->Path() + "/" + name_ : name_;
}

void Node::SetActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    ChildChanged();
    RefreshActivity();
}

void Node::SetAsleep(bool asleep) {
    if (asleep == asleep_) return;
    asleep_ = asleep;
    RefreshActivity();
}

void Node::RefreshActivity() {
    std::vector<Component*> touched;
    SpreadActivity(touched);
    for (const StartOrder order : {StartOrder::First, StartOrder::Normal, StartOrder::Last}) {
        for (Component* component : touched) {
            if (component->GetClass().order == order) component->Reconcile();
        }
    }
}

void Node::SpreadActivity(std::vector<Component*>& touched) {
    const bool active = activeSelf_ && !asleep_ && !dying_ && (parent_ ? parent_->activeInHierarchy_ : isScene_);
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    touched.insert(touched.end(), components_.begin(), components_.end());
    for (Node* child : children_) child->SpreadActivity(touched);
}

Node& Node::Root() {
    return Parent() ? parent_->Root() : *this;
}

bool Node::IsWithin(const Node& ancestor) const {
    return this == &ancestor || (parent_ && parent_->IsWithin(ancestor));
}

void Node::SetParent(Node* parent, Keep keep) {
    if (dying_) return;
    if (!parent) parent = OrActiveScene(Root().parent_);
    if (!parent->IsAlive()) detail::ThrowDeadRef();
    if (parent->IsWithin(*this)) throw std::logic_error(Path() + " cannot be its own ancestor");
    if (parent == parent_) return SetAsLastSibling();

    const Vec3 position = Position();
    const Vec3 angles = Angles();
    const Vec3 scale = WorldScale();
    MoveUnder(parent);
    if (keep == Keep::World) {
        SetPosition(position);
        SetAngles(angles);
        const Vec3 above = parent->WorldScale();
        for (int axis = 0; axis < 3; ++axis) {
            if (above[axis] != 0) localScale_[axis] = scale[axis] / above[axis];
        }
        OwnPlaceChanged();
    }
    for (Component* component : ComponentsBelow(Inactive::Include)) {
        if (component->stage_ == Component::Stage::Created) component->RunHook(&Component::OnParentChanged);
    }
    RefreshActivity();
}

// Stale before it leaves, so that its old parent no longer counts it as fresh.
void Node::MoveUnder(Node* parent) {
    OwnPlaceChanged();
    ChildChanged();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    ChildChanged();
    if (parent_) parent_->children_.push_back(this);
}

int Node::SiblingIndex() const {
    return parent_ ? static_cast<int>(IndexAmongSiblings()) : 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_ || dying_) return;
    ChildChanged();
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), this);
    // Where it lands may come before where it was.
    ChildChanged();
}

Node* Node::Find(std::string_view name) {
    if (name_ == name && !isScene_) return this;
    for (Node* child : children_) {
        if (Node* found = child->Find(name)) return found;
    }
    return nullptr;
}

Node* Node::FindChild(std::string_view path) {
    const auto slash = path.find('/');
    const auto child = std::ranges::find(children_, path.substr(0, slash), &Node::Name);
    if (child == children_.end()) return nullptr;
    return slash == path.npos ? *child : (*child)->FindChild(path.substr(slash + 1));
}

Component& Node::Attach(const ClassInfo& info) {
    if (!IsAlive()) detail::ThrowDeadRef();
    if (!info.makeComponent) throw std::logic_error(info.name + " cannot be put on a node");
    ChildChanged();
    Component& component = *components_.emplace_back(info.makeComponent());
    component.node_ = this;
    component.class_ = &info;
    return component;
}

void Node::Start(Component& component) {
    component.Reconcile();
}

void* Node::First(Caster cast) const {
    for (Component* component : components_) {
        if (void* found = cast(component)) return found;
    }
    return nullptr;
}

void* Node::FirstAbove(Caster cast) const {
    void* found = First(cast);
    return found || !parent_ ? found : parent_->FirstAbove(cast);
}

void* Node::FirstBelow(Caster cast, Inactive inactive) const {
    if (void* found = First(cast)) return found;
    for (const Node* child : children_) {
        if (inactive == Inactive::Skip && !child->activeInHierarchy_) continue;
        if (void* found = child->FirstBelow(cast, inactive)) return found;
    }
    return nullptr;
}

std::vector<Component*> Node::ComponentsBelow(Inactive inactive) const {
    std::vector<Component*> found;
    CollectComponents(inactive, found);
    return found;
}

void Node::CollectComponents(Inactive inactive, std::vector<Component*>& found) const {
    found.insert(found.end(), components_.begin(), components_.end());
    for (const Node* child : children_) {
        if (inactive == Inactive::Include || child->activeInHierarchy_) child->CollectComponents(inactive, found);
    }
}

}  // namespace engine
