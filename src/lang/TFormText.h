#pragma once

#include <QList>
#include <QString>

// One text of a form language file (<language folder><form class>.ini,
// section ConTrol) that code shows by itself rather than through a control
// the preparation hook walks: a message, a caption made in code. Declare it
// once, at namespace scope in a header beside that code, and show it with
// FormText() (lang/Texts.h). Every declaration lists itself in declared(), so
// a test can check that the shipped languages carry it.
class TFormText
{
public:
    TFormText(const char* formClass, const char* key, const char* builtIn);
    ~TFormText();
    TFormText(const TFormText&) = delete;
    TFormText& operator=(const TFormText&) = delete;

    QString formClass() const { return QString::fromUtf8(FFormClass); }
    QString key() const { return QString::fromUtf8(FKey); }
    // The Chinese text the program carries; the language file may replace it.
    QString builtIn() const { return QString::fromUtf8(FBuiltIn); }

    static constexpr const char* Section = "ConTrol";

    // Every declaration of the process, in order of creation.
    static QList<const TFormText*> declared();

private:
    const char* FFormClass;
    const char* FKey;
    const char* FBuiltIn;
};
