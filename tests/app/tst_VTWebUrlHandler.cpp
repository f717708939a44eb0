#include "app/VTWebUrlHandler.h"
#include "tests/support/ShimFolder.h"
#include "tests/support/childProcesses.h"

#include <QFile>
#include <QMetaMethod>
#include <QTest>

#include <csignal>

#include <sys/prctl.h>
#include <sys/wait.h>

namespace {

const QString Opener = QStringLiteral("xdg-open");

int messageCount = 0;

void countMessage(QtMsgType, const QMessageLogContext &, const QString &)
{
    ++messageCount;
}

} // namespace

/*!
    Detached openers become children of this process, so that their number is known as soon as
    handle() returns.
*/
class tst_VTWebUrlHandler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void canBeCalledByName();
    void startsTheOpenerWithTheAddress_data();
    void startsTheOpenerWithTheAddress();
    void startsTheOpenerEachTime();
    void doesNotWaitForTheOpener();
    void keepsSilentWithoutAnOpener();
};

void tst_VTWebUrlHandler::initTestCase()
{
    QCOMPARE(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
}

void tst_VTWebUrlHandler::cleanup()
{
    const QList<qint64> openers = childProcesses();
    for (const qint64 pid : openers) {
        ::kill(static_cast<pid_t>(pid), SIGKILL);
        ::waitpid(static_cast<pid_t>(pid), nullptr, 0);
    }
}

void tst_VTWebUrlHandler::canBeCalledByName()
{
    const QMetaObject &meta = VTWebUrlHandler::staticMetaObject;
    const QMetaMethod method = meta.method(meta.indexOfMethod("handle(QUrl)"));
    QCOMPARE(method.methodType(), QMetaMethod::Slot);
    QCOMPARE(method.access(), QMetaMethod::Public);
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
}

void tst_VTWebUrlHandler::startsTheOpenerWithTheAddress()
{
    QFETCH(QString, address);
    QFETCH(QString, argument);
    ShimFolder shims;
    shims.add(Opener, "exit 0");
    VTWebUrlHandler handler;

    handler.handle(QUrl(address));

    QCOMPARE(childProcesses().size(), 1);
    QTRY_COMPARE(shims.calls(Opener), QList<QStringList>({QStringList(argument)}));
}

void tst_VTWebUrlHandler::startsTheOpenerEachTime()
{
    ShimFolder shims;
    shims.add(Opener, "exit 0");
    VTWebUrlHandler handler;
    const QUrl address(QStringLiteral("https://hall.example/"));

    handler.handle(address);
    handler.handle(address);

    QCOMPARE(childProcesses().size(), 2);
}

void tst_VTWebUrlHandler::doesNotWaitForTheOpener()
{
    ShimFolder shims;
    shims.add(Opener, "exec sleep 1000");
    VTWebUrlHandler handler;

    handler.handle(QUrl(QStringLiteral("https://hall.example/")));

    // It got here, and the opener has not ended.
    const qint64 opener = childProcesses().value(0);
    QVERIFY(opener > 0);
    QCOMPARE(::waitpid(static_cast<pid_t>(opener), nullptr, WNOHANG), 0);
}

void tst_VTWebUrlHandler::keepsSilentWithoutAnOpener()
{
    const ShimFolder shims;
    // Nothing but the empty folder; ShimFolder puts the search path right again.
    qputenv("PATH", QFile::encodeName(shims.path()));
    VTWebUrlHandler handler;

    messageCount = 0;
    const QtMessageHandler former = qInstallMessageHandler(countMessage);
    handler.handle(QUrl(QStringLiteral("https://hall.example/")));
    qInstallMessageHandler(former);

    QCOMPARE(messageCount, 0);
}

QTEST_GUILESS_MAIN(tst_VTWebUrlHandler)
#include "tst_VTWebUrlHandler.moc"
