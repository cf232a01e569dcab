#pragma once

#include <QtGlobal>

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

// Runs work(chunk, begin, end) over [0, count) split into consecutive chunks,
// one thread per chunk, and answers the number of chunks used. Work on a
// large backup document (turning records into JSON, writing the text) is
// independent per element, so the chunks share nothing but read-only input.
// Small inputs stay on the calling thread as one chunk.
inline constexpr qsizetype maximumChunkCount = 16;

template <typename Work>
qsizetype forEachChunk(qsizetype count, Work work)
{
    constexpr qsizetype minimumPerChunk = 4096;
    const qsizetype threads = qsizetype(std::max(1u, std::thread::hardware_concurrency()));
    const qsizetype chunks = std::clamp<qsizetype>(count / minimumPerChunk, 1, std::min(threads, maximumChunkCount));
    if (chunks == 1) {
        work(qsizetype(0), qsizetype(0), count);
        return 1;
    }
    std::vector<std::thread> running;
    running.reserve(size_t(chunks));
    for (qsizetype chunk = 0; chunk < chunks; ++chunk) {
        const qsizetype begin = count * chunk / chunks;
        const qsizetype end = count * (chunk + 1) / chunks;
        try {
            running.emplace_back([&work, chunk, begin, end] { work(chunk, begin, end); });
        } catch (const std::system_error &) {
            // No thread to be had: do this chunk here instead.
            work(chunk, begin, end);
        }
    }
    for (std::thread &thread : running)
        thread.join();
    return chunks;
}
