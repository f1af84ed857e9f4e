// Helpers of the front-end tests.
#include "front_test_support.h"

#include "launcher.h"
#include "settings_store.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace fronttest {

// A function-local static, so registrations made by static objects in other files find the list
// ready whatever order those files are initialised in.
QList<RegisteredTest>& RegisteredTests() {
    static QList<RegisteredTest> tests;
    return tests;
}

// Runs during static initialisation of each test file, so classes appear in that order and main
// runs them in it; a name registered twice is kept twice.
TestRegistration::TestRegistration(const char* name, std::function<QObject*()> make) {
    RegisteredTests().append({QString::fromLatin1(name), std::move(make)});
}

// Removes every key the store holds and syncs at once, so the next form starts from an empty store
// rather than from values an earlier test row left behind.
void ClearRegistry() {
    front::RegistryKey key;
    key.clear();
    key.sync();
}

// QTemporaryDir replaces the trailing XXXXXX with random characters. The spaces and quotes make
// the path need quoting wherever it is passed on. The folder and everything in it go when the
// object is destroyed.
ExeFolder::ExeFolder(bool withEmulator) : dir_(QDir::tempPath() + QStringLiteral("/front end 'dir' XXXXXX")) {
    if (withEmulator) {
        // The result of the copy is not checked, so a failed copy shows up only as a failed launch
        // later.
        QFile::copy(QStringLiteral(PALIMAR_STAND_IN), front::EmulatorProgram(Path()));
    }
}

StandInRecorder::StandInRecorder() {
    // Set in this process's environment, so every program started while the recorder lives
    // inherits it; the destructor removes it again.
    qputenv("PALIMAR_STAND_IN_RECORD", (dir_.path() + QStringLiteral("/record")).toLocal8Bit());
}

StandInRecorder::~StandInRecorder() {
    qunsetenv("PALIMAR_STAND_IN_RECORD");
}

// Gives ran = false when no record file exists, which means no launched program wrote one.
StandInRecord StandInRecorder::Read() const {
    QFile file(dir_.path() + QStringLiteral("/record"));
    StandInRecord record;
    if (!file.open(QIODevice::ReadOnly)) {
        return record;
    }
    record.ran = true;
    QList<QByteArray> lines = file.readAll().split('\n');
    // Every line ends in '\n', so split leaves an empty last element: "61\n62\n" gives ["61",
    // "62", ""], and removing it leaves two lines.
    lines.removeLast(); // after the final line break
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString text = QString::fromLocal8Bit(QByteArray::fromHex(lines[i]));
        if (i == 0) {
            record.workingFolder = text;
        } else {
            record.arguments.append(text);
        }
    }
    return record;
}

void WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // Truncate makes shorter content replace a longer earlier file entirely; a file that cannot be
    // opened is silently left as it was.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(bytes);
    }
}

void AnswerNextFileDialog(const QString& path) {
    // A zero-delay timer fires only once an event loop runs, which is inside the dialog's own
    // exec(). So this must be called just before the code that opens the dialog. If no QFileDialog
    // is the active modal widget then, nothing is answered.
    QTimer::singleShot(0, [path] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog hides its override
    });
}

void CaptureNextMessageBox(QString* caption, QString* text, int* buttonCount) {
    // The three pointers are captured by value, so the caller's variables must still exist when
    // the box appears; they are written only if a QMessageBox is modal when the timer fires.
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        *caption = box->windowTitle();
        *text = box->text();
        *buttonCount = static_cast<int>(box->buttons().size());
        // The box must have an Ok button for this click to close it.
        box->button(QMessageBox::Ok)->click();
    });
}

namespace {

// A paint device that keeps the text items drawn on it and nothing else.
class TextRecorder : public QPaintDevice {
    // Hands QPainter's calls to a widget render; only text items leave a trace.
    class Engine : public QPaintEngine {
    public:
        // Claiming every feature means QPainter passes its calls straight to this engine rather
        // than emulating them.
        explicit Engine(QStringList& texts) : QPaintEngine(QPaintEngine::AllFeatures), texts_(texts) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        // Pixmaps and polygons are dropped: only text is recorded.
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        // The defaults of these two call each other.
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
        // Each drawText reaches here with the text as laid out, so a label elided to fit its width
        // is recorded with its ellipsis.
        void drawTextItem(const QPointF&, const QTextItem& item) override { texts_.append(item.text()); }
        Type type() const override { return QPaintEngine::User; }

    private:
        QStringList& texts_;
    };

public:
    // texts is declared before engine_, so it already exists when engine_ takes a reference to it.
    explicit TextRecorder(QSize size) : size_(size), engine_(texts) {}
    // paintEngine() is const yet must return a modifiable engine, which is why engine_ is mutable.
    QPaintEngine* paintEngine() const override { return &engine_; }
    QStringList texts;

protected:
    // Width and height follow the widget. A fixed 96 dpi and ratio 1 make fonts lay out as on a
    // standard screen, and any other metric gives 0.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    QSize size_;
    mutable Engine engine_;
};

} // namespace

// Polishing applies the style, and adjustSize gives even a hidden widget its size hint before it
// is rendered. The texts come back in drawing order.
QStringList TextsDrawnBy(QWidget* widget) {
    widget->ensurePolished();
    widget->adjustSize();
    TextRecorder recorder(widget->size());
    widget->render(&recorder);
    return recorder.texts;
}

} // namespace fronttest
