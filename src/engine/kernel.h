// The registry through which every service finds every other. A service implements an interface that derives from
// IInterface and carries its registration name as INTERFACE_NAME. The kernel owns nothing that is registered in it.
#pragma once

#include <memory>

class IKernel;

class IInterface
{
public:
	virtual ~IInterface() = default;

	// Null until the object is registered.
	IKernel *Kernel() const { return m_pKernel; }

private:
	friend class CKernel;
	IKernel *m_pKernel = nullptr;
};

class IKernel
{
	virtual bool RegisterInterfaceImpl(const char *pName, IInterface *pInterface) = 0;
	virtual bool ReregisterInterfaceImpl(const char *pName, IInterface *pInterface) = 0;
	virtual IInterface *RequestInterfaceImpl(const char *pName) = 0;

public:
	static std::unique_ptr<IKernel> Create();
	virtual ~IKernel() = default;

	// Fails, with a log line, for a null object, a full table or a name that is taken. An object that goes by two
	// names is registered once for each: RegisterInterface<IEngineMap>(pMap), RegisterInterface<IMap>(pMap).
	template<class T>
	bool RegisterInterface(T *pInterface)
	{
		return RegisterInterfaceImpl(T::INTERFACE_NAME, pInterface);
	}

	// Gives the object access to this kernel. Requests for the name still yield the object registered first.
	template<class T>
	bool ReregisterInterface(T *pInterface)
	{
		return ReregisterInterfaceImpl(T::INTERFACE_NAME, pInterface);
	}

	// Null, with a log line, when nothing is registered under the interface's name.
	template<class T>
	T *RequestInterface()
	{
		return static_cast<T *>(RequestInterfaceImpl(T::INTERFACE_NAME));
	}
};
