// Captions and messages in the chosen language, from the English translations carried as a
// resource. Chinese needs no lookup: it is the language the sources are written in.
#include "i18n/language.h"

#include "host_common/settings_names.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>
#include <QTranslator>

namespace language {
namespace {

constexpr const char* kContext = "Palimar";
constexpr const char* kEnglishCode = "en";
constexpr const char* kChineseCode = "zh_CN";

Language current = Language::kChinese;

const QTranslator& English() {
    static QTranslator* translator = [] {
        auto* loaded = new QTranslator;
        // Built into the program; were it missing, every text would simply stay Chinese.
        [[maybe_unused]] bool found = loaded->load(QStringLiteral(":/i18n/palimar_en.qm"));
        return loaded;
    }();
    return *translator;
}

QString Lookup(const QString& source) {
    return English().translate(kContext, source.toUtf8().constData());
}

// One caption of an object: `key` names which (text or title). The source is remembered with the
// text last shown, so a caption that the program itself changed since becomes the new source.
template <typename Get, typename Set> void ApplyCaption(QObject* object, const char* key, Get get, Set set) {
    const QString text = get();
    if (text.isEmpty() || object->property(kFixedCaption).toBool()) {
        return;
    }
    const QByteArray sourceKey = QByteArray("palimarSource") + key;
    const QByteArray shownKey = QByteArray("palimarShown") + key;
    QString source = object->property(sourceKey.constData()).toString();
    if (source.isEmpty() || text != object->property(shownKey.constData()).toString()) {
        source = text;
        object->setProperty(sourceKey.constData(), source);
    }
    const QString shown = TrMessage(source);
    object->setProperty(shownKey.constData(), shown);
    if (shown != text) {
        set(shown);
    }
}

// One line: itself, or a head with a value after a space or a colon ("SRAM 64KB", "错误代码：129");
// the value may hold spaces itself, so the shortest value is tried first.
bool EnglishOfLine(const QString& line, QString& english) {
    english = Lookup(line);
    if (!english.isEmpty()) {
        return true;
    }
    static const QRegularExpression separator(QStringLiteral("[ :：]"));
    for (qsizetype at = line.lastIndexOf(separator); at > 0; at = line.lastIndexOf(separator, at - 1)) {
        const QString pattern = Lookup(line.left(at + 1) + QStringLiteral("%1"));
        if (!pattern.isEmpty()) {
            english = pattern.arg(line.mid(at + 1));
            return true;
        }
    }
    english = line;
    return false;
}

// The whole text, or line by line; false when some line with Chinese in it has no translation.
bool EnglishOf(const QString& source, QString& english) {
    english = Lookup(source);
    if (!english.isEmpty()) {
        return true;
    }
    bool complete = true;
    QStringList lines = source.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        QString translated;
        if (!EnglishOfLine(line, translated) &&
            line.contains(QRegularExpression(QStringLiteral("[^\\x00-\\x7F]")))) {
            complete = false;
        }
        line = translated;
    }
    english = lines.join(QLatin1Char('\n'));
    return complete;
}

QWidget* OwnerWindow(QObject* object) {
    for (QObject* o = object; o; o = o->parent()) {
        auto* widget = qobject_cast<QWidget*>(o);
        if (widget && widget->isWindow() && !qobject_cast<QMenu*>(widget)) {
            return widget;
        }
    }
    return nullptr;
}

} // namespace

Language StoredLanguage() {
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, settings::kOrganisation,
                    settings::kApplication);
    return store.value(settings::kLanguage).toString() == QLatin1String(kEnglishCode) ? Language::kEnglish
                                                                                      : Language::kChinese;
}

void StoreLanguage(Language language) {
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, settings::kOrganisation,
                    settings::kApplication);
    store.setValue(settings::kLanguage,
                   QLatin1String(language == Language::kEnglish ? kEnglishCode : kChineseCode));
}

void Install(Language language) {
    current = language;
}

Language Current() {
    return current;
}

QString Tr(const QString& source) {
    if (current == Language::kChinese) {
        return source;
    }
    const QString translated = Lookup(source);
    return translated.isEmpty() ? source : translated;
}

QString Tr(const char* source) {
    return Tr(QString::fromUtf8(source));
}

bool HasTranslation(const QString& source) {
    QString english;
    return EnglishOf(source, english);
}

QString TrMessage(const QString& source) {
    if (current == Language::kChinese) {
        return source;
    }
    QString english;
    EnglishOf(source, english); // lines without a translation stay as they are
    return english;
}

QString SourceOf(const QObject* object, const QString& text) {
    const QString source = object->property("palimarSourceText").toString();
    return source.isEmpty() ? text : source;
}

void Retranslate(QWidget* root) {
    auto title = [](QWidget* w) {
        ApplyCaption(
            w, "Title", [w] { return w->windowTitle(); }, [w](const QString& t) { w->setWindowTitle(t); });
    };
    title(root);
    for (QAction* action : root->findChildren<QAction*>()) {
        if (!action->isSeparator()) {
            ApplyCaption(
                action, "Text", [action] { return action->text(); },
                [action](const QString& t) { action->setText(t); });
        }
    }
    for (QLabel* label : root->findChildren<QLabel*>()) {
        ApplyCaption(
            label, "Text", [label] { return label->text(); },
            [label](const QString& t) { label->setText(t); });
    }
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
        ApplyCaption(
            button, "Text", [button] { return button->text(); },
            [button](const QString& t) { button->setText(t); });
    }
    for (QDialog* dialog : root->findChildren<QDialog*>()) {
        title(dialog);
    }
}

QMenu* AddLanguageMenu(QMenu* parent) {
    QMenu* menu = parent->addMenu(QStringLiteral("语言 / Language"));
    menu->setObjectName(QStringLiteral("languageMenu"));
    menu->setFont(parent->font()); // pop-ups are windows of their own and inherit no font
    menu->menuAction()->setObjectName(QStringLiteral("languageMenu"));
    menu->menuAction()->setProperty(kFixedCaption, true);
    auto* group = new QActionGroup(menu);
    const std::pair<const char*, Language> choices[] = {{"中文", Language::kChinese},
                                                        {"English", Language::kEnglish}};
    for (const auto& [caption, language] : choices) {
        QAction* item = menu->addAction(QString::fromUtf8(caption));
        item->setObjectName(language == Language::kEnglish ? QStringLiteral("languageEnglish")
                                                           : QStringLiteral("languageChinese"));
        item->setProperty(kFixedCaption, true);
        item->setCheckable(true);
        item->setChecked(current == language);
        group->addAction(item);
        QObject::connect(item, &QAction::triggered, menu, [menu, language = language] {
            StoreLanguage(language);
            Install(language);
            if (QWidget* window = OwnerWindow(menu)) {
                Retranslate(window);
            }
        });
    }
    return menu;
}

} // namespace language
