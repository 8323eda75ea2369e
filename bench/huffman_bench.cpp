// Codes every packet that the client and the server exchange in ten seconds amid the crowd, each on its own.
#include "measuring.h"

#include "engine/shared/net_base.h"

#include <zlib.h>

#include <fstream>

namespace
{
using CPackets = std::vector<std::string>;

// Twice the largest packet leaves room for data that grows when it is coded.
constexpr int BUFFER_SIZE = 2 * NET_MAX_PACKETSIZE;

// The packet log is a run of records: kind (4 bytes) | size (4) | data.
CPackets RecordPayloads()
{
	constexpr int SESSION_MS = 10000;
	constexpr int KIND_PAYLOAD = 1;
	CCrowdScene &Scene = EnterScene();
	// Opened after the scene has been entered, so the traffic of joining is not in the log.
	CNetBase::OpenLog(io_open("packets", IO_WRITE), nullptr);
	Scene.RunFor(SESSION_MS);
	// The log has to be closed before it is read back, or its end could still be missing from the
	// file.
	CNetBase::CloseLog();

	CPackets Payloads;
	std::ifstream Log("packets", std::ios::binary);
	// Stops at the first header that cannot be read whole, normally the end of the file.
	for(int32_t aHead[2]; Log.read(reinterpret_cast<char *>(aHead), sizeof(aHead));)
	{
		std::string Data(aHead[1], '\0');
		// The data of every record is read, even of a kind that is not kept, since that moves the
		// stream on to the next header.
		if(Log.read(Data.data(), aHead[1]) && aHead[0] == KIND_PAYLOAD)
			Payloads.push_back(Data);
	}
	Require(!Payloads.empty(), "record packets");
	return Payloads;
}

// Records on the first call only, so all benchmarks in a process code the same packets.
const CPackets &Payloads()
{
	static const CPackets s_Payloads = RecordPayloads();
	return s_Payloads;
}

// Has the same two calls as CZlib, so the templates below take either.
struct CTransport
{
	static int Compress(const std::string &Input, char *pOutput)
	{
		return CNetBase::Compress(Input.data(), static_cast<int>(Input.size()), pOutput, BUFFER_SIZE);
	}

	static int Decompress(const std::string &Input, char *pOutput)
	{
		return CNetBase::Decompress(Input.data(), static_cast<int>(Input.size()), pOutput, BUFFER_SIZE);
	}
};

// At its best: no header or checksum, streams that are used again, and tables no larger than a packet needs.
class CZlib
{
public:
	CZlib()
	{
		// In zlib a negative value means raw deflate data, and 11 bits make a window of 2048
		// bytes.
		constexpr int RAW_WINDOW_BITS = -11;
		constexpr int MEMORY_LEVEL = 5;
		// Z_HUFFMAN_ONLY turns off the search for repeated strings, which leaves Huffman coding
		// alone to compare.
		deflateInit2(&m_Deflate, Z_BEST_SPEED, Z_DEFLATED, RAW_WINDOW_BITS, MEMORY_LEVEL, Z_HUFFMAN_ONLY);
		inflateInit2(&m_Inflate, RAW_WINDOW_BITS);
	}

	~CZlib()
	{
		deflateEnd(&m_Deflate);
		inflateEnd(&m_Inflate);
	}

	int Compress(const std::string &Input, char *pOutput)
	{
		// Keeps the allocated tables but sets total_out back to 0, which Run relies on for its
		// result.
		deflateReset(&m_Deflate);
		return Run(deflate, m_Deflate, Input, pOutput);
	}

	int Decompress(const std::string &Input, char *pOutput)
	{
		inflateReset(&m_Inflate);
		return Run(inflate, m_Inflate, Input, pOutput);
	}

private:
	// Codes the whole input in one call. Anything but Z_STREAM_END, such as a full output buffer,
	// gives -1.
	static int Run(int (*pfnCode)(z_stream *, int), z_stream &Stream, const std::string &Input, char *pOutput)
	{
		Stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(Input.data()));
		Stream.avail_in = static_cast<uInt>(Input.size());
		Stream.next_out = reinterpret_cast<Bytef *>(pOutput);
		Stream.avail_out = BUFFER_SIZE;
		return pfnCode(&Stream, Z_FINISH) == Z_STREAM_END ? static_cast<int>(Stream.total_out) : -1;
	}

	z_stream m_Deflate = {};
	z_stream m_Inflate = {};
};

template<class TCodec>
void Compress(benchmark::State &State)
{
	const CPackets &Packets = Payloads();
	TCodec Codec;
	char aBuffer[BUFFER_SIZE];
	// Counts each packet as one iteration, so the reported time is that of a packet. A pass over
	// the packets is never cut short.
	while(State.KeepRunningBatch(std::ssize(Packets)))
	{
		for(const std::string &Packet : Packets)
			Require(Codec.Compress(Packet, aBuffer) > 0, "compress");
	}
}

template<class TCodec>
void Decompress(benchmark::State &State)
{
	TCodec Codec;
	char aBuffer[BUFFER_SIZE];
	CPackets Packets;
	// Done before timing starts. Each codec decodes what it has coded itself, and the string
	// copies the bytes before the buffer is used again.
	for(const std::string &Payload : Payloads())
		Packets.emplace_back(aBuffer, Codec.Compress(Payload, aBuffer));
	while(State.KeepRunningBatch(std::ssize(Packets)))
	{
		for(const std::string &Packet : Packets)
			Require(Codec.Decompress(Packet, aBuffer) >= 0, "decompress");
	}
}
} // namespace

BENCHMARK(Compress<CTransport>);
BENCHMARK(Compress<CZlib>);
BENCHMARK(Decompress<CTransport>);
BENCHMARK(Decompress<CZlib>);
