// settings.ini: the history (TOTAL capacity, CTOTAL in use, rotation) and the last folder, including
// edited files with out-of-range numbers and odd bytes.
#include "front_test_support.h"

#include "recent_list.h"
#include "settings_store.h"

#include <QFile>
#include <QTest>

using Entries = QMap<QString, QString>;

// Each test works on its own ini file inside one temporary folder; each slot ending in _data
// supplies the rows for the slot of the same stem.
class RecentListTest : public QObject {
    Q_OBJECT
private slots:
    // init runs before every test function and every data row, so the files go settings1.ini,
    // settings2.ini and so on.
    void init() {
        // A new file each time: Qt keeps a parsed file and would miss a rewrite of the same size
        // within the same second.
        ini_ = folder_.path() + QStringLiteral("/settings%1.ini").arg(++files_);
    }

    void addRecent_data() {
        QTest::addColumn<QByteArray>("content"); // null: no file at all
        QTest::addColumn<Entries>("expected");   // "-" stands for a key that must be absent
        // A list already full at TOTAL 3, used by the rotation row.
        const QByteArray abc = "[RECENT]\nTOTAL=3\nCTOTAL=3\nRECENT1=A\nRECENT2=B\nRECENT3=C\n";
        // With no file, AddRecent creates one holding the new entry as RECENT1 and CTOTAL 1.
        QTest::newRow("no file") << QByteArray() << Entries{{"CTOTAL", "1"}, {"RECENT1", "D"}};
        QTest::newRow("CTOTAL 0") << QByteArray("[RECENT]\nCTOTAL=0\n")
                                  << Entries{{"CTOTAL", "1"}, {"RECENT1", "D"}, {"RECENT2", "-"}};
        // CTOTAL 2 is below TOTAL 3, so D is appended as RECENT3 and CTOTAL becomes 3.
        QTest::newRow("appends below TOTAL")
            << QByteArray("[RECENT]\nTOTAL=3\nCTOTAL=2\nRECENT1=A\nRECENT2=B\n")
            << Entries{{"CTOTAL", "3"}, {"RECENT1", "A"}, {"RECENT2", "B"}, {"RECENT3", "D"}};
        // At capacity, A drops out, B and C move down one place, and D takes RECENT3.
        QTest::newRow("TOTAL 3 full drops the oldest")
            << abc << Entries{{"CTOTAL", "3"}, {"RECENT1", "B"}, {"RECENT2", "C"}, {"RECENT3", "D"}};
        QTest::newRow("TOTAL 1 full") << QByteArray("[RECENT]\nTOTAL=1\nCTOTAL=1\nRECENT1=A\n")
                                      << Entries{{"CTOTAL", "1"}, {"RECENT1", "D"}, {"RECENT2", "-"}};
        QByteArray ten = "[RECENT]\nCTOTAL=10\n";
        for (int k = 1; k <= 10; ++k) {
            ten += "RECENT" + QByteArray::number(k) + "=E" + QByteArray::number(k) + "\n";
        }
        // Without TOTAL the capacity is 10: E1 is dropped, E2 to E10 move down, and D becomes
        // RECENT10.
        QTest::newRow("default TOTAL 10 full")
            << ten << Entries{{"CTOTAL", "10"}, {"RECENT1", "E2"}, {"RECENT9", "E10"}, {"RECENT10", "D"}};
        // CTOTAL 5 is above TOTAL 2, so only the first two entries rotate (B to 1, D to 2), while
        // RECENT3 keeps C and CTOTAL stays 5.
        QTest::newRow("CTOTAL above TOTAL rotates TOTAL entries")
            << QByteArray("[RECENT]\nTOTAL=2\nCTOTAL=5\nRECENT1=A\nRECENT2=B\nRECENT3=C\n")
            << Entries{{"CTOTAL", "5"}, {"RECENT1", "B"}, {"RECENT2", "D"}, {"RECENT3", "C"}};
        // "many" falls back to 10, so CTOTAL 3 still has room and D is appended as the fourth
        // entry.
        QTest::newRow("TOTAL not a number means 10")
            << QByteArray("[RECENT]\nTOTAL=many\nCTOTAL=3\n") << Entries{{"CTOTAL", "4"}, {"RECENT4", "D"}};
        // A negative count restarts the list at RECENT1, and no key with a negative number is
        // written.
        QTest::newRow("negative CTOTAL starts over")
            << QByteArray("[RECENT]\nCTOTAL=-4\n")
            << Entries{{"CTOTAL", "1"}, {"RECENT1", "D"}, {"RECENT-3", "-"}};
        // TOTAL 0 writes nothing at all, not even CTOTAL.
        QTest::newRow("TOTAL 0 keeps nothing")
            << QByteArray("[RECENT]\nTOTAL=0\n")
            << Entries{{"CTOTAL", "-"}, {"RECENT0", "-"}, {"RECENT1", "-"}};
        // A negative TOTAL also adds nothing and leaves the existing entries as they were.
        QTest::newRow("negative TOTAL keeps nothing")
            << QByteArray("[RECENT]\nTOTAL=-5\nCTOTAL=2\nRECENT1=A\n")
            << Entries{{"CTOTAL", "2"}, {"RECENT1", "A"}, {"RECENT-5", "-"}};
        // TOTAL is capped at 100 here: B moves from RECENT2 to RECENT1, D lands at RECENT100,
        // nothing goes beyond it, and CTOTAL is left as written.
        QTest::newRow("huge TOTAL is bounded")
            << QByteArray("[RECENT]\nTOTAL=1000000\nCTOTAL=1000000\nRECENT2=B\n")
            << Entries{{"CTOTAL", "1000000"}, {"RECENT1", "B"}, {"RECENT100", "D"}, {"RECENT101", "-"}};
        // A TOTAL too large for int still leaves room above CTOTAL 2, so D is appended at RECENT3.
        QTest::newRow("TOTAL beyond int") << QByteArray("[RECENT]\nTOTAL=99999999999999999999\nCTOTAL=2\n")
                                          << Entries{{"CTOTAL", "3"}, {"RECENT3", "D"}};
    }
    void addRecent() {
        QFETCH(QByteArray, content);
        QFETCH(Entries, expected);
        // Null content writes no file, so the row tests what happens when the file is created.
        if (!content.isNull()) {
            fronttest::WriteFileBytes(ini_, content);
        }
        front::AddRecent(ini_, QStringLiteral("D"));
        QVERIFY(QFile::exists(ini_));
        const front::IniFile store(ini_);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            // IniFile addresses keys of the [RECENT] section as "RECENT/KEY".
            const QString key = QStringLiteral("RECENT/") + it.key();
            if (it.value() == QLatin1String("-")) {
                QVERIFY2(!store.contains(key), qPrintable(key));
            } else {
                QCOMPARE(store.value(key).toString(), it.value());
            }
        }
        // TOTAL is only ever read, so it must be absent unless the row's file already held it.
        if (!content.contains("\nTOTAL=")) {
            QVERIFY(!store.contains(QStringLiteral("RECENT/TOTAL"))); // the program never writes it
        }
        // Bounds the file's size even for the rows with huge counts: the entries plus three more
        // keys at most.
        QVERIFY(store.allKeys().size() <= front::kMaxRecentEntries + 3);
    }

    // No duplicates are removed: the same path added twice is listed twice.
    void sameImageTwiceMakesTwoEntries() {
        front::AddRecent(ini_, QStringLiteral("/g/a.gba"));
        front::AddRecent(ini_, QStringLiteral("/g/a.gba"));
        QCOMPARE(front::ReadRecentList(ini_), (QStringList{"/g/a.gba", "/g/a.gba"}));
    }

    // Commas, quotes, backslashes, line breaks, a leading space, '#' and '=' all need escaping or
    // quoting in an ini file, and each path must read back unchanged.
    void pathsSurviveTheFile() {
        const QStringList paths{"/g/with, comma.gba", "C:\\games\\x.gba",      "/g/中文 \"q\" ;$x.gba",
                                "/g/line\nbreak.gba", " /g/leading space.gba", "/g/#hash=eq.gba"};
        for (const QString& path : paths) {
            front::AddRecent(ini_, path);
        }
        // ReadRecentList returns the newest entry first, so the expected list is the input
        // reversed.
        QStringList newestFirst = paths;
        std::reverse(newestFirst.begin(), newestFirst.end());
        QCOMPARE(front::ReadRecentList(ini_), newestFirst);
    }

    void readRecentList_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("no file") << QByteArray() << QStringList{};
        QTest::newRow("newest first") << QByteArray("[RECENT]\nCTOTAL=3\nRECENT1=A\nRECENT2=B\nRECENT3=C\n")
                                      << QStringList{"C", "B", "A"};
        // CTOTAL says 2 but only RECENT1 exists, so the missing RECENT2 reads as empty and comes
        // first.
        QTest::newRow("missing entry is empty")
            << QByteArray("[RECENT]\nCTOTAL=2\nRECENT1=A\n") << QStringList{"", "A"};
        QTest::newRow("negative CTOTAL") << QByteArray("[RECENT]\nCTOTAL=-1\nRECENT1=A\n") << QStringList{};
        QTest::newRow("CTOTAL not a number")
            << QByteArray("[RECENT]\nCTOTAL=x\nRECENT1=A\n") << QStringList{};
        QTest::newRow("escaped line break")
            << QByteArray("[RECENT]\nCTOTAL=1\nRECENT1=a\\nb.gba\n") << QStringList{"a\nb.gba"};
        // A raw CR LF ends the value at "a", and the following line "b.gba" adds nothing to the
        // list.
        QTest::newRow("raw line break ends the value")
            << QByteArray("[RECENT]\nCTOTAL=1\nRECENT1=a\r\nb.gba\n") << QStringList{"a"};
        // sizeof counts the terminating NUL, hence the -1; the explicit lengths keep the embedded
        // NUL inside the data.
        static const char kControlBytes[] = "[RECENT]\nCTOTAL=1\nRECENT1=\x01\x7f\0z\n";
        QTest::newRow("control bytes and NUL") << QByteArray(kControlBytes, sizeof kControlBytes - 1)
                                               << QStringList{QString::fromUtf8("\x01\x7f\0z", 4)};
    }
    void readRecentList() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, expected);
        if (!content.isNull()) {
            fronttest::WriteFileBytes(ini_, content);
        }
        QCOMPARE(front::ReadRecentList(ini_), expected);
    }

    // Huge counts still yield exactly kMaxRecentEntries entries. RECENT1 and RECENT2 are the
    // oldest, so they end the newest-first list.
    void hostileContentIsBounded() {
        fronttest::WriteFileBytes(ini_,
                                  "[RECENT]\nTOTAL=1000000\nCTOTAL=1000000\nRECENT1=\xff\xfe\xc3(\x80.gba\n"
                                  "RECENT2=ok.gba\n");
        const QStringList entries = front::ReadRecentList(ini_);
        QCOMPARE(entries.size(), front::kMaxRecentEntries);
        QCOMPARE(entries.at(front::kMaxRecentEntries - 2), QStringLiteral("ok.gba"));
        QVERIFY(!entries.last().isEmpty()); // undecodable bytes give replacement characters
        QVERIFY(entries.last().endsWith(QStringLiteral(".gba")));
    }

    // With no file, the default passed in is returned and no file is created.
    void lastDir() {
        QCOMPARE(front::ReadLastDir(ini_, QStringLiteral("/exe/")), QStringLiteral("/exe/"));
        QVERIFY(!QFile::exists(ini_));
        front::WriteLastDir(ini_, QStringLiteral("/games/中文 dir/"));
        QCOMPARE(front::ReadLastDir(ini_, QStringLiteral("/exe/")), QStringLiteral("/games/中文 dir/"));
        QFile file(ini_);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The folder is stored under [MAIN] as LASTDIR.
        QVERIFY(file.readAll().contains("[MAIN]\nLASTDIR="));
    }

private:
    // Removed along with all the numbered files when the test object is destroyed.
    QTemporaryDir folder_;
    QString ini_;
    int files_ = 0;
};

static const fronttest::TestRegistration kRegistration("RecentListTest", [] { return new RecentListTest; });

#include "recent_list_test.moc"
