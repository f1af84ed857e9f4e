// The client area: the last presented frame at its 3:2 shape, as large as fits (or at a whole
// multiple), black around it; 480x320 at start. A short message may show over it.
#pragma once

#include "core/types.h"

#include <QImage>
#include <QWidget>

class FrameView : public QWidget {
public:
    explicit FrameView(QWidget* parent);

    // Copies one frame (160 rows of 240 RGB 5-6-5 pixels) and schedules a repaint.
    void ShowFrame(const u16* pixels);
    const QImage& Frame() const { return frame; }
    // Black, as before the first frame of a game.
    void Clear();
    // A line of text over the picture for two seconds.
    void ShowMessage(const QString& text);
    const QString& Message() const { return message; }
    // Where the picture is drawn in the current size.
    QRect PictureArea() const;
    u32 PresentedFrames() const { return presented; }

    QSize sizeHint() const override { return {480, 320}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage frame; // 32-bit RGB, the format the window system draws without converting
    u32 presented = 0;
    QString message;
    u32 messageId = 0;
};
