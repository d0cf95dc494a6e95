#pragma once

#include <future>
#include <memory>
#include <vector>

#include <QFont>
#include <QIconEngine>
#include <QImage>
#include <QString>

// The program's picture at every size the desktop asks for, drawn on a worker thread as soon as
// the engine is made: a new font size is a new font engine, which makes the eight sizes cost more
// than a start-up can spare on its own thread. Asking for a picture waits for the drawing.
class ProgramIconEngine : public QIconEngine
{
public:
    ProgramIconEngine(const QString &day, const QFont &font);
    ProgramIconEngine(const ProgramIconEngine &other);
    ~ProgramIconEngine() override;

    static const std::vector<int> &Sides();

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;

private:
    // The smallest drawn picture that covers `size`, else the largest.
    const QImage &Nearest(const QSize &size) const;

    std::shared_future<std::vector<QImage>> m_pictures;
};
