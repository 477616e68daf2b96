// The type of design files that the package installs: the desktop recognises a design the program
// saved by its first line and key, under any name, and tells it from another program's ".sav".
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <string>

#include "persist/design_file.h"

namespace zaverin {
namespace {

TEST(DesignMimeType, RecognisedByItsFirstKeyAndItsExtension) {
    // The database the desktop builds once the package has put the type beside the system's
    // types, built here in a folder of this test's own and the only one the test reads (the
    // database is read on first use in the process).
    const QString build = QStandardPaths::findExecutable("update-mime-database");
    const QString system = "/usr/share/mime/packages/freedesktop.org.xml";
    if (build.isEmpty() || !QFile::exists(system)) GTEST_SKIP() << "no shared-mime-info";
    QTemporaryDir home, data;
    ASSERT_TRUE(QDir(data.path()).mkpath("mime/packages"));
    ASSERT_TRUE(QFile::copy(system, data.filePath("mime/packages/freedesktop.org.xml")));
    ASSERT_TRUE(QFile::copy(ZAVERIN_SOURCE_DIR "/packaging/io.github.zaverin.Zaverin.mime.xml",
                            data.filePath("mime/packages/io.github.zaverin.Zaverin.xml")));
    ASSERT_EQ(QProcess::execute(build, {data.filePath("mime")}), 0);
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    qputenv("XDG_DATA_DIRS", data.path().toUtf8());

    const auto write = [&](const QString& name, const std::string& bytes) {
        QFile file(home.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return home.filePath(name);
    };
    const std::string design = DesignFileText(DesignInputs{});
    ASSERT_EQ(design.rfind("[INI_DATA]\r\ncore\t= ", 0), 0u);
    struct Row {
        const char* name;
        QString file;
        const char* type;
    };
    const Row rows[] = {
        {"a saved design", write("E 40x16x12 100kHz.sav", design), "application/x-zaverin-design"},
        {"a design under any name", write("my design", design), "application/x-zaverin-design"},
        {"another program's .sav", write("survey.sav", "$FL2@(#) SPSS DATA FILE"),
         "application/x-spss-sav"},
    };
    const QMimeDatabase types;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(types.mimeTypeForFile(row.file).name().toStdString(), row.type);
    }
    const QMimeType type = types.mimeTypeForName("application/x-zaverin-design");
    ASSERT_TRUE(type.isValid());
    EXPECT_TRUE(type.inherits("text/plain"));
    EXPECT_EQ(type.suffixes(), QStringList{"sav"});
}

}  // namespace
}  // namespace zaverin
