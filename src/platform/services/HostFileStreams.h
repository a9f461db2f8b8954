/*
 * Adapts the engine's file reader and writer to the stream interfaces. Each stream holds one
 * engine object and hands calls to it; the byte order and the position live there, not in the
 * adapter. Closing gives up that object, so a stream cannot be opened again and a new one is
 * needed.
 */
#pragma once

#include "core/platform/IFileInputStream.h"
#include "core/platform/IFileOutputStream.h"
#include "zentile2d/filesystem/GFileInput.h"
#include "zentile2d/filesystem/GFileOutput.h"

namespace duzeva::platform {

/// The engine's file reader as a stream. After `close`, everything but another `close` throws.
class HostFileInputStream final : public core::IFileInputStream {
public:
    // Takes a reference to the reader, which is held until the stream is closed or destroyed.
    explicit HostFileInputStream(zentile::GFileInput* fileInput) : _fileInput(fileInput) {}

    std::size_t bytesAvailable() const override { return _fileInput->bytesAvailable(); }
    bool bigEndian() const override { return _fileInput->bigEndian; }
    // Sets the reader's own field, so the order can be changed between two reads.
    void setBigEndian(bool bigEndian) override { _fileInput->bigEndian = bigEndian; }
    void begin() override { _fileInput->begin(); }
    host::Bytes readBytes(std::size_t length) override { return _fileInput->readBytes(length); }
    std::string readUTFBytes(std::size_t length) override { return _fileInput->readUTFBytes(length); }
    std::string readUTF() override { return _fileInput->readUTF(); }

    void close() override {
        // The field is emptied before the reader is closed, so a second close, even one made
        // during the first, finds null and does nothing.
        if (const auto input = std::exchange(_fileInput, nullptr)) {
            input->close();
        }
    }

private:
    Ref<zentile::GFileInput> _fileInput;
};

/// The engine's file writer as a stream. After `close`, everything but another `close` throws.
class HostFileOutputStream final : public core::IFileOutputStream {
public:
    explicit HostFileOutputStream(zentile::GFileOutput* fileOutput) : _fileOutput(fileOutput) {}

    bool bigEndian() const override { return _fileOutput->bigEndian; }
    void setBigEndian(bool bigEndian) override { _fileOutput->bigEndian = bigEndian; }
    void begin() override { _fileOutput->begin(); }
    void flush() override { _fileOutput->flush(); }
    void writeBytes(host::ByteView bytes, std::size_t offset, std::size_t length) override {
        _fileOutput->writeBytes(bytes, offset, length);
    }
    void writeUTFBytes(const std::string& text) override { _fileOutput->writeUTFBytes(text); }
    void writeUTF(const std::string& text) override { _fileOutput->writeUTF(text); }

    void close() override {
        // As with the reader, the field is empty before the writer closes, so the writer is closed
        // once at most by this stream.
        if (const auto output = std::exchange(_fileOutput, nullptr)) {
            output->close();
        }
    }

private:
    Ref<zentile::GFileOutput> _fileOutput;
};

} // namespace duzeva::platform
