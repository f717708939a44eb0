#include "app/VTWebUrlHandler.h"
#include "tests/support/ShimFolder.h"
#include "tests/support/childProcesses.h"
#include "tests/support/files.h"

#include <QDesktopServices>
#include <QFile>
#include <QTest>

namespace {

const QString Opener = QStringLiteral("xdg-open");
const QStringList Schemes = {QStringLiteral("https"), QStringLiteral("http")};

int messageCount = 0;

void countMessage(QtMsgType, const QMessageLogContext &, const QString &)
{
    ++messageCount;
}

} // namespace

/*!
    Runs without a GUI application: Qt's own opener, which might be "xdg-open" as well, is then out
    of the way, and what a shim sees came from the handler.
*/
class tst_VTWebUrlHandler : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsTheOpenerWithTheAddress_data();
    void startsTheOpenerWithTheAddress();
    void leavesOtherSchemesAlone_data();
    void leavesOtherSchemesAlone();
    void doesNotWaitForTheOpener();
    void keepsSilentWithoutAnOpener();

private:
    std::unique_ptr<VTWebUrlHandler> m_handler;
};

void tst_VTWebUrlHandler::init()
{
    m_handler = std::make_unique<VTWebUrlHandler>();
    for (const QString &scheme : Schemes)
        QDesktopServices::setUrlHandler(scheme, m_handler.get(), "handle");
}

void tst_VTWebUrlHandler::cleanup()
{
    for (const QString &scheme : Schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void tst_VTWebUrlHandler::startsTheOpenerWithTheAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("argument");

    const auto same = [](const char *name, const QString &address) {
        QTest::newRow(name) << address << address;
    };
    same("https", QStringLiteral("https://hall.example/"));
    same("http", QStringLiteral("http://hall.example/"));
    same("no path", QStringLiteral("https://hall.example"));
    same("port, query and fragment",
         QStringLiteral("https://hall.example:8443/a/b.html?c=d&e=f;g#part"));
    same("what a shell would read", QStringLiteral("https://hall.example/?a='b'&c=$HOME;(d)*e!"));
    same("Chinese path", QStringLiteral("https://hall.example/统一服务?名=值"));
    same("password", QStringLiteral("https://user:secret@hall.example/"));
    // Escapes that read as themselves stay; a blank does, and so is still one argument.
    same("escapes", QStringLiteral("https://hall.example/a%25b%2Fc"));
    QTest::newRow("blank") << "https://hall.example/a%20b"
                           << "https://hall.example/a b";
    QTest::newRow("scheme in capitals") << "HTTPS://hall.example/"
                                        << "https://hall.example/";
}

void tst_VTWebUrlHandler::startsTheOpenerWithTheAddress()
{
    QFETCH(QString, address);
    QFETCH(QString, argument);
    ShimFolder shims;
    shims.add(Opener, "exit 0");

    QVERIFY(QDesktopServices::openUrl(QUrl(address)));
    QTRY_COMPARE(shims.calls(Opener), QList<QStringList>({QStringList(argument)}));
    // A second start for it would show ahead of this one.
    const QString last = QStringLiteral("https://hall.example/last");
    QVERIFY(QDesktopServices::openUrl(QUrl(last)));
    QTRY_COMPARE(shims.calls(Opener), QList<QStringList>({{argument}, {last}}));
}

void tst_VTWebUrlHandler::leavesOtherSchemesAlone_data()
{
    QTest::addColumn<QString>("address");

    QTest::newRow("ftp") << "ftp://hall.example/";
    QTest::newRow("file") << "file:///tmp";
    QTest::newRow("mailto") << "mailto:a@hall.example";
    QTest::newRow("longer name") << "httpsx://hall.example/";
    QTest::newRow("none") << "hall.example/";
}

void tst_VTWebUrlHandler::leavesOtherSchemesAlone()
{
    QFETCH(QString, address);
    ShimFolder shims;
    shims.add(Opener, "exit 0");

    QVERIFY(!QDesktopServices::openUrl(QUrl(address)));

    // A start for the address before would show ahead of this one.
    const QString last = QStringLiteral("https://hall.example/last");
    QVERIFY(QDesktopServices::openUrl(QUrl(last)));
    QTRY_COMPARE(shims.calls(Opener), QList<QStringList>({QStringList(last)}));
}

void tst_VTWebUrlHandler::doesNotWaitForTheOpener()
{
    ShimFolder shims;
    // Goes on until the test has seen that openUrl() has returned.
    const QString goOn = shims.path() + QStringLiteral("/go-on");
    const QString ended = shims.path() + QStringLiteral("/ended");
    shims.add(Opener, "for ((i = 0; i < 3000; ++i)); do [ ! -e '" + goOn.toUtf8()
                              + "' ] || break; sleep 0.01; done\n: > '" + ended.toUtf8() + '\'');

    QVERIFY(QDesktopServices::openUrl(QUrl(QStringLiteral("https://hall.example/"))));

    QVERIFY(!QFile::exists(ended));
    writeFile(goOn, QByteArray());
    QTRY_VERIFY(QFile::exists(ended));
}

void tst_VTWebUrlHandler::keepsSilentWithoutAnOpener()
{
    const ShimFolder shims;
    // Nothing but the empty folder; ShimFolder puts the search path right again.
    qputenv("PATH", QFile::encodeName(shims.path()));

    messageCount = 0;
    const QtMessageHandler former = qInstallMessageHandler(countMessage);
    QDesktopServices::openUrl(QUrl(QStringLiteral("https://hall.example/")));
    qInstallMessageHandler(former);

    QCOMPARE(messageCount, 0);
    QCOMPARE(childProcesses(), QList<qint64>());
}

QTEST_GUILESS_MAIN(tst_VTWebUrlHandler)
#include "tst_VTWebUrlHandler.moc"
