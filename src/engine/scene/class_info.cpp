/*
 * Looks up described fields and methods by name, and reads or copies whole objects through them.
 * Objects are passed as untyped addresses, so each step to a base must also convert the address
 * with that base's `upcast`; a member used with the address of another class would touch the wrong
 * memory.
 */
#include "engine/scene/class_info.h"

#include "engine/base/strings.h"
#include "engine/scene/data_reader.h"

namespace engine {
namespace {

template <class Member>
const Member* FindMember(const ClassInfo& info, std::vector<Member> ClassInfo::* members, std::string_view name,
                         void*& self) {
    // A class's own members come first, so they hide those of the same name in its bases. The
    // bases follow in order, each searched to its root.
    for (const Member& member : info.*members) {
        if (member.name == name) return &member;
    }
    for (const ClassInfo::Base& base : info.bases) {
        // Works on a copy, so that `self` stays as it was when this base lacks the member.
        void* baseSelf = base.upcast(self);
        if (const Member* member = FindMember(*base.info, members, name, baseSelf)) {
            self = baseSelf;
            return member;
        }
    }
    return nullptr;
}

}  // namespace

ClassInfo::ClassInfo(const std::type_info& described) : type(&described), name(TypeName(described)) {}

bool ClassInfo::IsOrInherits(std::string_view className) const {
    return name == className ||
           std::ranges::any_of(bases, [&](const Base& base) { return base.info->IsOrInherits(className); });
}

const FieldInfo* ClassInfo::FindField(std::string_view fieldName, void*& self) const {
    return FindMember(*this, &ClassInfo::fields, fieldName, self);
}

const MethodInfo* ClassInfo::FindMethod(std::string_view methodName, void*& self) const {
    return FindMember(*this, &ClassInfo::methods, methodName, self);
}

void ClassInfo::ReadFields(const Value& data, void* self, DataReader& reader) const {
    for (const Value& entry : data.AsMap()) {
        // Here `class` has already chosen what to make; in any other class it is a field name like
        // the rest.
        if (entry.key == "class" && (makeRecord || makeComponent)) continue;
        try {
            // Starts again from the whole object for each entry, because FindField moves `owner`.
            void* owner = self;
            const FieldInfo* field = FindField(entry.key, owner);
            if (!field) entry.Fail(fmt::format("{} has no field \"{}\"", name, entry.key));
            field->read(entry, field->locate(owner, field->member), reader);
            if (!field->idKind.empty()) reader.CheckIds(entry, field->idKind);
        } catch (const ContentError& fault) {
            reader.Report(fault);
        }
    }
}

void ClassInfo::CopyFields(const void* from, void* to, const CloneMap& clones) const {
    void* source = const_cast<void*>(from);
    for (const Base& base : bases) base.info->CopyFields(base.upcast(source), base.upcast(to), clones);
    for (const FieldInfo& field : fields) {
        field.copy(field.locate(source, field.member), field.locate(to, field.member), clones);
    }
}

}  // namespace engine
