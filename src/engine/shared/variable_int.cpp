/*
 * The unbounded Unpack does all decoding; the bounded one merely makes sure that a last byte lies
 * before the end, and Decompress runs until that check fails.
 */
#include "engine/shared/variable_int.h"

#include "base/mem.h"

unsigned char *CVariableInt::Pack(unsigned char *pDst, int Value)
{
	uint32_t Rest = Magnitude(Value);
	// For example, 100 leaves 36 in the first group and 1 for the next, giving the bytes 0xA4
	// 0x01. -1 has magnitude 0 and becomes the single byte 0x40.
	unsigned Byte = (Rest & FIRST_GROUP_MASK) | (Value < 0 ? SIGN_BIT : 0);
	for(Rest >>= FIRST_GROUP_BITS; Rest != 0; Rest >>= GROUP_BITS)
	{
		*pDst++ = Byte | CONTINUE_BIT;
		Byte = Rest & GROUP_MASK;
	}
	*pDst++ = Byte;
	return pDst;
}

const unsigned char *CVariableInt::Unpack(const unsigned char *pSrc, int *pValue)
{
	unsigned Byte = *pSrc++;
	const bool Negative = Byte & SIGN_BIT;
	uint32_t Bits = Byte & FIRST_GROUP_MASK;
	// The shifts are 6, 13, 20 and 27, so reading ends after the fifth byte even if its C bit is
	// set, and bits beyond the 32nd drop out.
	for(int Shift = FIRST_GROUP_BITS; (Byte & CONTINUE_BIT) && Shift < 32; Shift += GROUP_BITS)
	{
		Byte = *pSrc++;
		Bits |= (Byte & GROUP_MASK) << Shift;
	}
	*pValue = static_cast<int>(Negative ? ~Bits : Bits);
	return pSrc;
}

const unsigned char *CVariableInt::Unpack(const unsigned char *pSrc, const unsigned char *pEnd, int *pValue)
{
	// No integer is longer than this, so only the tail of the input needs the scan.
	if(pEnd - pSrc >= MAX_SIZE)
		return Unpack(pSrc, pValue);

	for(const unsigned char *pByte = pSrc; pByte < pEnd; pByte++)
	{
		if(!(*pByte & CONTINUE_BIT))
			return Unpack(pSrc, pValue);
	}
	return nullptr;
}

// Both directions move the integers bytewise: messages are recorded straight from unaligned packet payloads.

int CVariableInt::Compress(const void *pSrc, int Size, void *pDst)
{
	const auto *pBytes = static_cast<const unsigned char *>(pSrc);
	auto *pStart = static_cast<unsigned char *>(pDst);
	unsigned char *pOut = pStart;
	for(int i = 0; i < Size / static_cast<int>(sizeof(int)); i++)
	{
		int Value;
		mem_copy(&Value, pBytes + i * sizeof(int), sizeof(int));
		pOut = Pack(pOut, Value);
	}
	return static_cast<int>(pOut - pStart);
}

int CVariableInt::Decompress(const void *pSrc, int Size, void *pDst, int DstSize)
{
	const auto *pIn = static_cast<const unsigned char *>(pSrc);
	const unsigned char *pEnd = pIn + Size;
	int Written = 0;
	int Value;
	while((pIn = Unpack(pIn, pEnd, &Value)))
	{
		if(DstSize - Written < static_cast<int>(sizeof(int)))
			return -1;
		mem_copy(static_cast<unsigned char *>(pDst) + Written, &Value, sizeof(int));
		Written += sizeof(int);
	}
	return Written;
}
