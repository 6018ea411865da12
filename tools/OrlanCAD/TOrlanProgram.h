#pragma once

#include "TOrlanRole.h"
#include "TOrlanStore.h"
#include "files/TOrlanParameters.h"

#include <QObject>
#include <memory>

class TTextToolWindow;
class TToolDatabase;

// The Orlan program's commands: it decrypts the parameter text with the hand-over key,
// connects as the handed-over login and opens, makes or shows a stored file in its
// window. The same path serves the first command and each next one from the channel.
class TOrlanProgram : public QObject
{
    Q_OBJECT
public:
    TOrlanProgram(TOrlanRole role, TTextToolWindow& window, QString handOverKey, QObject* parent = nullptr);
    ~TOrlanProgram() override;

    [[nodiscard]] Status Run(const QString& parameterText);
    QString Title() const;

private:
    [[nodiscard]] Status open(const TOrlanParameters& parameters);
    [[nodiscard]] Status openStored(const QString& fileMid, bool readOnly);
    void openNew(const TOrlanNewFile& newFile, const QString& baseName, const QStringList& lines);
    [[nodiscard]] Status print();

    TOrlanRole FRole;
    TTextToolWindow& FWindow;
    QString FKey;
    std::shared_ptr<TToolDatabase> FDatabase;
    std::unique_ptr<TOrlanStore> FStore;
    TOrlanFile FFile;
};
