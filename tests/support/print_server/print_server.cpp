// A print system of the tests' own, on a free port of 127.0.0.1, that the program's print dialog
// and its hand-over reach through CUPS_SERVER instead of the machine's: it lists the queues named
// on its command line, gives each a small PPD, takes the jobs sent to them and keeps each job's
// document and attributes in the folder named first. It speaks IPP through libcups's own coding.
//
//   test_print_server <jobs folder> <queue>...
//
// It writes "port <n>" once it listens. Lines on its standard input change it as a test asks,
// each answered by "done" once in force:
//   remove <queue>   the queue is gone from now on, as one removed by its administrator
//   restore <queue>  the queue is back
//   stop at job      the next job stops the whole server (SIGSTOP) before it is answered, as a
//                    print system that hangs while a job comes in
// A job's attributes go into job-<id>.txt ("name=value" lines), its document into job-<id>.pdf,
// each file written whole before it appears under its name.
#include <arpa/inet.h>
#include <cups/cups.h>
#include <cups/ipp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Guards removed, stop_at_job and next_job, which the stdin thread and every connection thread
// share; queues, folder and port are set before any thread starts.
std::mutex lock;
std::string folder;
std::vector<std::string> queues;
std::set<std::string> removed;
bool stop_at_job = false;
// Job ids start at 1 and are shared by all queues.
int next_job = 1;
int port = 0;

// The same small PPD is given for every queue still there: A4 by default, with US Letter as the
// only other size.
const char *ppd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "TEST.PPD"
*Manufacturer: "Test"
*Product: "(Test)"
*ModelName: "Test printer"
*ShortNickName: "Test printer"
*NickName: "Test printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 18 577 824"
*ImageableArea Letter/US Letter: "18 18 594 774"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/US Letter: "612 792"
)ppd";

// A queue is there when it was named on the command line and is not removed at present; e.g. after
// "remove q" and then "restore q", q is there again.
bool queue_there(const std::string &name) {
    std::lock_guard<std::mutex> hold(lock);
    return std::find(queues.begin(), queues.end(), name) != queues.end() && !removed.count(name);
}

// The queue a request's printer-uri or path names ("/printers/<name>").
std::string queue_of(const std::string &path) {
    const std::string::size_type at = path.find("/printers/");
    if (at == std::string::npos) return {};
    std::string name = path.substr(at + 10);
    if (const auto end = name.find_first_of("/?"); end != std::string::npos) name.resize(end);
    return name;
}

// A cursor over a request body held in memory: once libcups has read the IPP message, `at` marks
// where the document starts.
struct Reader {
    const std::string *data;
    std::size_t at = 0;
};

ssize_t read_from(void *context, ipp_uchar_t *buffer, size_t bytes) {
    auto *r = static_cast<Reader *>(context);
    // Hands out at most what is left, so once everything has been read it returns 0.
    const std::size_t n = std::min(bytes, r->data->size() - r->at);
    std::memcpy(buffer, r->data->data() + r->at, n);
    r->at += n;
    return static_cast<ssize_t>(n);
}

ssize_t write_to(void *context, ipp_uchar_t *buffer, size_t bytes) {
    // Appends whatever libcups writes to the answer string and accepts every byte.
    static_cast<std::string *>(context)->append(reinterpret_cast<const char *>(buffer), bytes);
    return static_cast<ssize_t>(bytes);
}

void add_printer(ipp_t *response, const std::string &name) {
    // The printer's address carries this server's own port, so clients come back here.
    const std::string uri = "ipp://127.0.0.1:" + std::to_string(port) + "/printers/" + name;
    ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr, name.c_str());
    ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_URI, "printer-uri-supported", nullptr, uri.c_str());
    ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, "file:///dev/null");
    ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-info", nullptr, name.c_str());
    ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-make-and-model", nullptr, "Test printer");
    ippAddInteger(response, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
    ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "printer-state-reasons", nullptr, "none");
    ippAddBoolean(response, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
    ippAddInteger(response, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-type",
                  CUPS_PRINTER_LOCAL | CUPS_PRINTER_BW | CUPS_PRINTER_COPIES | CUPS_PRINTER_COLLATE);
    ippAddString(response, IPP_TAG_PRINTER, IPP_TAG_MIMETYPE, "document-format-supported", nullptr,
                 "application/pdf");
    ippAddRange(response, IPP_TAG_PRINTER, "copies-supported", 1, 999);
    // Only the create, print, validate and send operations and the attribute query are handled in
    // answer_ipp; cancel and job-attribute requests get a response with nothing added.
    const int operations[] = {IPP_OP_PRINT_JOB,
                              IPP_OP_VALIDATE_JOB,
                              IPP_OP_CREATE_JOB,
                              IPP_OP_SEND_DOCUMENT,
                              IPP_OP_CANCEL_JOB,
                              IPP_OP_GET_JOB_ATTRIBUTES,
                              IPP_OP_GET_PRINTER_ATTRIBUTES};
    ippAddIntegers(response, IPP_TAG_PRINTER, IPP_TAG_ENUM, "operations-supported",
                   static_cast<int>(sizeof operations / sizeof *operations), operations);
}

// Keeps the job's attributes, and its document where it came with it.
void keep_job(int id, ipp_t *request, const std::string *document) {
    std::ostringstream text;
    // Each named attribute becomes one name=value line; unnamed entries, which are group
    // separators, are skipped, and ippAttributeString cuts a value down to the 1024-byte buffer.
    for (ipp_attribute_t *a = ippFirstAttribute(request); a; a = ippNextAttribute(request)) {
        if (!ippGetName(a)) continue;
        char value[1024];
        ippAttributeString(a, value, sizeof value);
        text << ippGetName(a) << '=' << value << '\n';
    }
    const std::string base = folder + "/job-" + std::to_string(id);
    // Each file is written under a temporary name and then renamed, so a test watching the folder
    // never sees half a file.
    if (!document) {
        std::ofstream(base + ".part") << text.str();
        std::rename((base + ".part").c_str(), (base + ".txt").c_str());
        return;
    }
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(base + ".pdfpart", std::ios::binary);
        out << *document;
    }
    std::rename((base + ".pdfpart").c_str(), (base + ".pdf").c_str());
}

std::string answer_ipp(const std::string &path, const std::string &body) {
    Reader reader{&body};
    ipp_t *request = ippNew();
    // A message that does not read through to its data part gets an empty answer, which serve
    // still sends as 200.
    if (ippReadIO(&reader, read_from, 1, nullptr, request) != IPP_STATE_DATA) {
        ippDelete(request);
        return {};
    }
    // Whatever follows the IPP message is the document, e.g. the PDF of a Print-Job; for other
    // operations it is empty.
    const std::string document = body.substr(reader.at);
    const ipp_op_t op = ippGetOperation(request);
    std::string queue = queue_of(path);
    // A printer-uri attribute names the queue in place of the HTTP path.
    if (ipp_attribute_t *uri = ippFindAttribute(request, "printer-uri", IPP_TAG_URI))
        queue = queue_of(ippGetString(uri, 0, nullptr));
    if (op == IPP_OP_CREATE_JOB || op == IPP_OP_PRINT_JOB) {
        bool stop = false;
        {
            std::lock_guard<std::mutex> hold(lock);
            // The flag is taken and cleared under the lock, so only one job stops the server;
            // SIGSTOP halts the whole process before any answer goes out.
            stop = stop_at_job;
            stop_at_job = false;
        }
        if (stop) std::raise(SIGSTOP);
    }
    ipp_t *response = ippNewResponse(request);
    switch (op) {
    case IPP_OP_CUPS_GET_DEFAULT:
        // There is no default printer: this request always ends in not-found.
        ippSetStatusCode(response, IPP_STATUS_ERROR_NOT_FOUND);
        break;
    case IPP_OP_CUPS_GET_PRINTERS: {
        bool first = true;
        for (const std::string &name : queues) {
            if (!queue_there(name)) continue;
            // A separator between printers puts each queue's attributes in a group of its own;
            // removed queues are left out.
            if (!first) ippAddSeparator(response);
            first = false;
            add_printer(response, name);
        }
        break;
    }
    case IPP_OP_GET_PRINTER_ATTRIBUTES:
        if (queue_there(queue))
            add_printer(response, queue);
        else
            ippSetStatusCode(response, IPP_STATUS_ERROR_NOT_FOUND);
        break;
    case IPP_OP_CREATE_JOB:
    case IPP_OP_PRINT_JOB:
    case IPP_OP_VALIDATE_JOB: {
        if (!queue_there(queue)) {
            ippSetStatusCode(response, IPP_STATUS_ERROR_NOT_FOUND);
            break;
        }
        // Validate-Job only checks the queue: it gets no id and writes no file.
        if (op == IPP_OP_VALIDATE_JOB) break;
        int id = 0;
        {
            std::lock_guard<std::mutex> hold(lock);
            id = next_job++;
        }
        // Create-Job and Print-Job both keep the attributes; Print-Job also keeps its document
        // under the same id, while a created job gets its document from a later Send-Document.
        keep_job(id, request, nullptr);
        if (op == IPP_OP_PRINT_JOB) keep_job(id, request, &document);
        ippAddInteger(response, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", id);
        ippAddInteger(response, IPP_TAG_JOB, IPP_TAG_ENUM, "job-state", IPP_JSTATE_PENDING);
        break;
    }
    case IPP_OP_SEND_DOCUMENT: {
        ipp_attribute_t *job = ippFindAttribute(request, "job-id", IPP_TAG_INTEGER);
        if (!queue_there(queue) || !job) {
            ippSetStatusCode(response, IPP_STATUS_ERROR_NOT_FOUND);
            break;
        }
        // The document goes under the job id the request carries.
        keep_job(ippGetInteger(job, 0), request, &document);
        ippAddInteger(response, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", ippGetInteger(job, 0));
        break;
    }
    default:
        break;
    }
    std::string out;
    ippWriteIO(&out, write_to, 1, nullptr, response);
    ippDelete(response);
    ippDelete(request);
    return out;
}

// End of stream (0) and errors alike stop the reading on this connection.
bool read_some(int fd, std::string &buffer) {
    char chunk[65536];
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n <= 0) return false;
    buffer.append(chunk, static_cast<std::size_t>(n));
    return true;
}

bool send_all(int fd, const std::string &data) {
    std::size_t at = 0;
    while (at < data.size()) {
        // MSG_NOSIGNAL stops a client that has gone from raising SIGPIPE, which would end the
        // process; the loop resends after a partial write.
        const ssize_t n = ::send(fd, data.data() + at, data.size() - at, MSG_NOSIGNAL);
        if (n <= 0) return false;
        at += static_cast<std::size_t>(n);
    }
    return true;
}

// Takes a line ending with CR LF from the front of `buffer`, reading more as needed.
bool take_line(int fd, std::string &buffer, std::string &line) {
    std::string::size_type end;
    // Keeps reading until a CR LF is buffered; false when the connection ends first.
    while ((end = buffer.find("\r\n")) == std::string::npos)
        if (!read_some(fd, buffer)) return false;
    line = buffer.substr(0, end);
    buffer.erase(0, end + 2);
    return true;
}

bool take_bytes(int fd, std::string &buffer, std::size_t size, std::string &out) {
    // Body bytes may already be in the buffer from earlier reads; whatever lies beyond `size`
    // stays there for the next request.
    while (buffer.size() < size)
        if (!read_some(fd, buffer)) return false;
    out.append(buffer, 0, size);
    buffer.erase(0, size);
    return true;
}

void serve(int fd) {
    std::string buffer;
    // A connection may carry several requests one after another; the loop ends when the client
    // closes or a read or write fails.
    for (;;) {
        std::string line;
        if (!take_line(fd, buffer, line)) break;
        if (line.empty()) continue;
        std::istringstream first(line);
        std::string method, path;
        first >> method >> path;
        long long length = 0;
        bool chunked = false, expect = false;
        while (take_line(fd, buffer, line) && !line.empty()) {
            std::string name = line.substr(0, line.find(':'));
            // Header names are matched in lower case; "chunked" and "100-continue" are searched
            // for in a lower-case copy of the value.
            std::transform(name.begin(), name.end(), name.begin(), ::tolower);
            std::string value = line.find(':') == std::string::npos ? "" : line.substr(line.find(':') + 1);
            value.erase(0, value.find_first_not_of(' '));
            std::string lower = value;
            std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
            if (name == "content-length") length = std::stoll(value);
            if (name == "transfer-encoding" && lower.find("chunked") != std::string::npos) chunked = true;
            if (name == "expect" && lower.find("100-continue") != std::string::npos) expect = true;
        }
        // A client that sent Expect: 100-continue waits for this reply before sending its body.
        if (expect && !send_all(fd, "HTTP/1.1 100 Continue\r\n\r\n")) break;
        std::string body;
        if (chunked) {
            for (;;) {
                if (!take_line(fd, buffer, line)) return (void)::close(fd);
                // Chunk sizes are hexadecimal, e.g. "1a" means 26 bytes, each chunk followed by CR
                // LF; size 0 ends the body after any trailer lines.
                const std::size_t size = std::stoul(line, nullptr, 16);
                if (size == 0) {
                    while (take_line(fd, buffer, line) && !line.empty()) {
                    }
                    break;
                }
                if (!take_bytes(fd, buffer, size, body) || !take_line(fd, buffer, line))
                    return (void)::close(fd);
            }
        } else if (length > 0 && !take_bytes(fd, buffer, static_cast<std::size_t>(length), body)) {
            break;
        }
        // A POST carries IPP; a GET of "/printers/<queue>.ppd" for a queue still there gets the
        // PPD; anything else gets 404 with an empty body.
        std::string status = "200 OK", type = "application/ipp", content;
        if (method == "POST") {
            content = answer_ipp(path, body);
        } else if (method == "GET" && path.size() > 4 && path.compare(path.size() - 4, 4, ".ppd") == 0 &&
                   queue_there(queue_of(path.substr(0, path.size() - 4)))) {
            type = "application/vnd.cups-ppd";
            content = ppd;
        } else {
            status = "404 Not Found";
            type = "text/plain";
        }
        // Every answer states its length, so the connection can stay open for the next request.
        const std::string head = "HTTP/1.1 " + status + "\r\nContent-Type: " + type +
                                 "\r\nContent-Length: " + std::to_string(content.size()) + "\r\n\r\n";
        if (!send_all(fd, head + content)) break;
    }
    ::close(fd);
}

} // namespace

int main(int argc, char **argv) {
    // Exit status 2 when no jobs folder is given; 1 when the socket cannot be bound or cannot
    // listen.
    if (argc < 2) return 2;
    folder = argv[1];
    for (int i = 2; i < argc; ++i)
        queues.emplace_back(argv[i]);
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // With port 0 left in the zeroed address, the system picks a free loopback port, which
    // getsockname reads back.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(listener, 64) != 0)
        return 1;
    socklen_t size = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &size);
    port = ntohs(address.sin_port);
    // endl flushes, so a test reading the pipe gets the port at once.
    std::cout << "port " << port << std::endl;
    std::thread([] {
        std::string line;
        // Each command is applied under the lock and then confirmed with "done"; lines it does not
        // know are confirmed too.
        while (std::getline(std::cin, line)) {
            {
                std::lock_guard<std::mutex> hold(lock);
                if (line.rfind("remove ", 0) == 0) removed.insert(line.substr(7));
                if (line.rfind("restore ", 0) == 0) removed.erase(line.substr(8));
                if (line == "stop at job") stop_at_job = true;
            }
            std::cout << "done" << std::endl;
        }
        // The test has gone: so does its print system.
        std::_Exit(0);
    }).detach();
    // Every connection gets a detached thread of its own, so one client waiting on its connection
    // does not hold up the others; a failed accept is simply retried.
    for (;;) {
        const int fd = ::accept(listener, nullptr, nullptr);
        if (fd < 0) continue;
        std::thread(serve, fd).detach();
    }
}
