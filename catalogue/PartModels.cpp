/*
 * Keeps one text per entry of ZYL_PART_MODELS and fills it from disk on demand. The list is
 * expanded here into the index enum, the member table and the public functions, so an index and
 * its table row stay in step. The public functions share Load, which tries the disk once per
 * member until ResetModelsForTesting clears the marks.
 */
#include "catalogue/PartModels.h"

#include "platform/ResourcesFolder.h"

#include <QDir>
#include <QFile>
#include <array>

namespace catalogue {

namespace {

struct Member {
    const char* fileName;
    QByteArray permaText;
    bool loaded = false;
};

enum Index {
#define ZYL_PART_INDEX(member) k##member,
    ZYL_PART_MODELS(ZYL_PART_INDEX)
#undef ZYL_PART_INDEX
        kMemberCount
};

std::array<Member, kMemberCount>& Members()
{
    static std::array<Member, kMemberCount> members = {{
#define ZYL_PART_ENTRY(member) {#member ".3dmf", QByteArray(), false},
        ZYL_PART_MODELS(ZYL_PART_ENTRY)
#undef ZYL_PART_ENTRY
    }};
    return members;
}

QByteArray Load(Index index)
{
    Member& m = Members()[index];
    if (m.loaded)
        return m.permaText;
    // Set before Locate, so a raise or a failed open also counts as the one try.
    m.loaded = true;
    const QString folder = platform::ResourcesFolder::Locate(); // may raise NilObjectError
    if (folder.isEmpty())
        return m.permaText;
    QFile file(QDir(folder).filePath(QString::fromLatin1(m.fileName)));
    if (!file.open(QIODevice::ReadOnly))
        return m.permaText;
    m.permaText = file.readAll();
    return m.permaText;
}

} // namespace

#define ZYL_DEFINE_PART_MODEL(member) \
    QByteArray member() { return Load(k##member); }
ZYL_PART_MODELS(ZYL_DEFINE_PART_MODEL)
#undef ZYL_DEFINE_PART_MODEL

QStringList PartModelFileNames()
{
    QStringList names;
    for (const Member& m : Members())
        names.append(QString::fromLatin1(m.fileName));
    return names;
}

void ReleaseModels()
{
    // With loaded left true, a member called after this returns an empty text and does not read
    // again.
    for (Member& m : Members())
        m.permaText = QByteArray();
}

void ResetModelsForTesting()
{
    for (Member& m : Members()) {
        m.permaText = QByteArray();
        m.loaded = false;
    }
}

} // namespace catalogue
