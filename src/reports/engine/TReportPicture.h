#pragma once

#include "reports/engine/TReportObject.h"

#include <QByteArray>
#include <QImage>

// A picture: embedded bytes (set by the program or the designer), a file, or a
// dataset column holding either a blob or a file path. The column wins over
// the file, the file over the embedded bytes.
class TReportPicture : public TReportObject
{
    Q_OBJECT
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName)
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(bool keepAspectRatio READ keepAspectRatio WRITE setKeepAspectRatio)
    Q_PROPERTY(bool center READ center WRITE setCenter)

public:
    explicit TReportPicture(QObject* parent = nullptr);
    QString typeName() const override { return QStringLiteral("Picture"); }

    QString fileName() const { return FFileName; }
    void setFileName(const QString& v) { FFileName = v; }
    // An expression naming the column, e.g. `frxDBTempletePic."IPicture"`.
    QString dataField() const { return FDataField; }
    void setDataField(const QString& v) { FDataField = v; }
    bool keepAspectRatio() const { return FKeepAspectRatio; }
    void setKeepAspectRatio(bool v) { FKeepAspectRatio = v; }
    bool center() const { return FCenter; }
    void setCenter(bool v) { FCenter = v; }

    // Encoded picture bytes (PNG, JPEG, ...) kept in the template.
    QByteArray pictureData() const { return FData; }
    // Returns false, and keeps the previous picture, when the bytes are no picture.
    bool setPictureData(const QByteArray& bytes);
    // Stores the picture as PNG.
    void setPicture(const QImage& image);
    QImage picture() const { return FImage; }

private:
    QString FFileName;
    QString FDataField;
    bool FKeepAspectRatio = true;
    bool FCenter = true;
    QByteArray FData;
    QImage FImage;
};
