/* LatticeBridge: the C entry points of the native service library.
 *
 * One list per family of entry points, each written as X(result, name, (parameters)).
 * The library defines every entry of LATTICE_BRIDGE_ENTRIES; the SDK looks each one up by
 * name and calls it through a pointer of the declared type, so neither side can drift.
 * A new family (economy, social, notifications, analytics) adds its list here and to
 * LATTICE_BRIDGE_ENTRIES.
 *
 * Conventions:
 * - Handles are pointer-sized (LatticeHandle); 0 means none. Every per-object entry takes
 *   its handle first; an unknown or released handle is answered like 0, never a crash.
 * - Truth values are 32-bit integers, non-zero meaning true.
 * - Text goes in as NUL-terminated UTF-8 valid only during the call (copied if kept), or
 *   as an HXString handle (UTF-16 units).
 * - An entry whose name ends in R hands its result to the caller: a handle carrying one
 *   reference (dropped with hxObject_release), or a text or array buffer (returned with
 *   freeUnmanagedArray). Every other result is borrowed and stays valid until teardown.
 * - Callbacks run on the library's threads; a pointer passed with one stays valid until
 *   the pump after the one that delivers it (eventManager_beginUpdate).
 */
#ifndef LATTICE_BRIDGE_H
#define LATTICE_BRIDGE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Signed and as wide as a pointer, so a handle crosses the boundary by value as a plain integer.
   Because this is only a typedef, the compiler cannot tell one kind of object from another, nor a
   handle from any other intptr_t: passing an owned item where an inventory is expected compiles
   without a word. The parameter names in the lists are what tells the caller which kind an entry
   wants. Test a handle against 0 and not for being positive, since a value with its top bit set
   reads as negative and is still a handle. */
typedef intptr_t LatticeHandle;

/* Handed over in setupPlugin and not in setupDelegates, so messages can be reported before the
   other callbacks are in place. It is the one callback type without an id: a single receiver takes
   every message and has only errorLevel to sort them by. The receiver can be entered from a
   library thread, so whatever it writes to needs its own locking. Copy debugString if it is to be
   queued or shown later, because keeping just the pointer leaves it dangling once the library lets
   go of the text. */
typedef void (*LatticeDebugDelegate)(int32_t errorLevel, const char* debugString);
typedef void (*LatticeDelegateV)(int32_t id);
/* The value is a truth value, so test it against zero and never compare it with 1: a 2 is just as
   true. The C type is identical to LatticeDelegateI, which means the compiler accepts either in
   place of the other. What keeps them apart is their position in setupDelegates, where delegateB
   and delegateI stand next to each other. For the request entries that take a callbackID, such as
   hvNotifications_registerForRemoteNotifications, the id passed there is the one to match here. */
typedef void (*LatticeDelegateB)(int32_t id, int32_t value);
/* The value is a number, which the type cannot show because it is the same as that of
   LatticeDelegateB. If the two functions were swapped in the call to setupDelegates, the build
   would stay silent and a count of 2 would reach a receiver that only asks whether it is non-zero,
   so 2 and 5 would look the same. Zero is an ordinary number here and does not mean failure by
   itself; what it means depends on the event behind the id. */
typedef void (*LatticeDelegateI)(int32_t id, int32_t value);
/* An intptr_t says nothing about what it stands for, whether an object handle or the address of a
   text, so the receiver has to know that from the id before it touches the value. What arrives in
   one pump may be read until eventManager_beginUpdate starts the next one; after that the address
   may belong to something else. To use it longer, take an own hold in time: hxObject_retain for an
   object, matched later by hxObject_release, or a copy for a text. */
typedef void (*LatticeDelegateP)(int32_t id, intptr_t value);
/* Nothing but their order tells the two values apart, so a receiver that names them the wrong way
   round still compiles. LatticeDelegateLL cannot stand in for this shape although it has the same
   number of arguments: a receiver that reads 64 bits where the caller passed 32 picks up bits
   nobody set. Each value has to fit the range from -2147483648 to 2147483647; anything that may
   grow past it belongs in a shape with an int64_t. */
typedef void (*LatticeDelegateII)(int32_t id, int32_t value1, int32_t value2);
/* The number comes before the pointer, the reverse of LatticeDelegatePI. Where pointers have 64
   bits, confusing the two can cut an address down to its lower half. Where they have 32 bits, both
   arguments are equally wide, so the same mistake merely swaps the values and may go unnoticed; a
   run on one kind of platform proves nothing for the other. The number is a copy and can be kept
   freely, while value2 is good only as long as the pump rule allows. */
typedef void (*LatticeDelegateIP)(int32_t id, int32_t value1, intptr_t value2);
/* Both values travel by copy, so nothing here goes stale after the next pump. The full width
   matters: balances may go up to EconomyFile::kMaxBalance, which is 2 to the power of 53, and an
   amount of 3000000000 squeezed into an int32_t would come out as -1294967296. A receiver must use
   a type of exactly 64 bits. The C type long will not do everywhere, as it has 32 bits on Windows
   and on common 32-bit platforms. */
typedef void (*LatticeDelegateLL)(int32_t id, int64_t value1, int64_t value2);
/* A pointer followed by a truth value. In C this is the same type as LatticeDelegatePI, and the
   two are neighbours in the parameter list of setupDelegates as well, so a swap there goes through
   without a warning. The two arguments are to be read apart: the flag being true does not promise
   that value1 is non-zero, and a zero value1 does not make the flag false. Check the pointer
   before using it, whatever the flag says. */
typedef void (*LatticeDelegatePB)(int32_t id, intptr_t value1, int32_t value2);
/* A pointer followed by a number, in the opposite order to LatticeDelegateIP. A receiver that puts
   the work off to another thread can store value2 as it is, but has to copy or retain what value1
   refers to first; otherwise the queued work may run after the pump that ends its validity. If
   this event were delivered to the PB receiver by mistake, the number would shrink to a yes or no,
   so that 1 and 7 could no longer be told apart. */
typedef void (*LatticeDelegatePI)(int32_t id, intptr_t value1, int32_t value2);
/* On a 64-bit platform both values have the same width, so declaring them in the wrong order does
   not show as a cut-off value, only as a senseless address. On a 32-bit platform value2 takes
   twice the room of value1, and a receiver declared with a 32-bit last argument would read only
   part of it. The int64_t leaves room for numbers above 2147483647, such as large balances or
   times in fine units. Only value1 is bound to the pump; the number can be kept. */
typedef void (*LatticeDelegatePL)(int32_t id, intptr_t value1, int64_t value2);
/* Two pointers that live equally long but have to be looked after one by one: retaining the object
   behind value1 does nothing for value2, and a zero in one says nothing about the other. Since the
   types are the same, a receiver that mixes them up compiles and then treats one thing as the
   other. When both are needed later, take both copies or references within the same callback, so
   that neither is left pointing at something already gone. */
typedef void (*LatticeDelegatePP)(int32_t id, intptr_t value1, intptr_t value2);
/* The only shape with its pointer in the middle. With 64-bit pointers the widths change twice
   along the argument list, so the receiver has to be declared exactly like this.
   LatticeDelegatePLL and LatticeDelegatePPP also take four arguments, but would read value3 as 64
   bits, and the common 64-bit calling conventions leave the upper half of a 32-bit argument
   undefined. A value3 of -1 could then turn up as 4294967295. The two numbers can also be swapped
   without the compiler noticing, so keep their order in mind. */
typedef void (*LatticeDelegateIPI)(int32_t id, int32_t value1, intptr_t value2, int32_t value3);
/* One pointer and two 64-bit numbers. Three values after the id is the most any shape has, and
   hxDiagnostics_raiseCallback has three int64_t parameters to match, so it has room for this one
   as well. On a 64-bit platform all three values have equal width and a wrong order is not caught
   by size. On a 32-bit one the numbers take two words each, and a receiver with narrower types
   would find value3 in the wrong place. Read what value1 refers to before the next pump; the
   numbers may wait. */
typedef void (*LatticeDelegatePLL)(int32_t id, intptr_t value1, int64_t value2, int64_t value3);
/* The last shape, and the last parameter of setupDelegates, so a shape added after it goes at the
   end of both and leaves the existing positions alone. All three values are pointers of one type,
   which leaves their order as the only thing that tells them apart. Each can be zero independently
   of the others, and each needs its own copy or reference if it is kept. They expire together, at
   the same pump, so there is no point in saving one now and the rest later. */
typedef void (*LatticeDelegatePPP)(int32_t id, intptr_t value1, intptr_t value2, intptr_t value3);

/* Set-up, teardown, the pump and event registration. */
#define LATTICE_CORE_ENTRIES(X) \
    X(void, setupPlugin, (const char* streamingAssetsPath, const char* persistentDataPath, LatticeDebugDelegate debugDelegate, const char* appName, const char* appVersion, const char* appBundleId)) \
    X(void, setupDelegates, (LatticeDelegateV delegateV, LatticeDelegateB delegateB, LatticeDelegateI delegateI, LatticeDelegateP delegateP, LatticeDelegateII delegateII, LatticeDelegateIP delegateIP, LatticeDelegateLL delegateLL, LatticeDelegatePB delegatePB, LatticeDelegatePI delegatePI, LatticeDelegatePL delegatePL, LatticeDelegatePP delegatePP, LatticeDelegateIPI delegateIPI, LatticeDelegatePLL delegatePLL, LatticeDelegatePPP delegatePPP)) \
    X(void, destroyPlugin, (void)) \
    X(void, freeUnmanaged, (void* pointer)) \
    X(void, freeUnmanagedArray, (void* pointer)) \
    X(void, eventManager_coreUpdate, (float elapsed)) \
    X(void, eventManager_beginUpdate, (void)) \
    X(void, eventManager_endUpdate, (void)) \
    X(void, eventManager_registerEvent, (int32_t eventID, int32_t eventCallbackID))

/* Objects, native strings, arrays and images. */
#define LATTICE_OBJECT_ENTRIES(X) \
    X(int32_t, hxObject_isValid, (LatticeHandle obj)) \
    X(intptr_t, hxObject_retain, (LatticeHandle obj)) \
    X(intptr_t, hxObject_release, (LatticeHandle obj)) \
    X(LatticeHandle, hxString_createR, (const uint16_t* units, int32_t count)) \
    X(const uint16_t*, hxString_getBuffer, (LatticeHandle obj, int32_t* count)) \
    X(LatticeHandle, hxByteArray_createWithDataR, (const uint8_t* data, int32_t count)) \
    X(const uint8_t*, hxByteArray_getBuffer, (LatticeHandle obj, int32_t* count)) \
    X(LatticeHandle, hxIntArray_createWithDataR, (const int32_t* data, int32_t count)) \
    X(const int32_t*, hxIntArray_getBuffer, (LatticeHandle obj, int32_t* count)) \
    X(LatticeHandle, hxImage_getData, (LatticeHandle image, int32_t* width, int32_t* height))

/* The keyed data blob: 32 entries. hxKeyedDataBlob_getStorageState tells whether storage holds
 * a cloud save's changes: 0 stored, 1 waiting for open modifications to close, 2 not stored
 * (the write failed or there is no storage), 3 stored form damaged (a copy was kept aside). */
#define LATTICE_BLOB_ENTRIES(X) \
    X(LatticeHandle, hxKeyedDataBlob_createWithFilenameR, (const char* filename)) \
    X(LatticeHandle, hxKeyedDataBlob_createR, (void)) \
    X(int32_t, hxKeyedDataBlob_getItemCount, (LatticeHandle blob)) \
    X(int32_t, hxKeyedDataBlob_getModifying, (LatticeHandle blob)) \
    X(int32_t, hxKeyedDataBlob_getModified, (LatticeHandle blob)) \
    X(int32_t, hxKeyedDataBlob_getDataFormatVersion, (LatticeHandle blob)) \
    X(void, hxKeyedDataBlob_setDataFormatVersion, (LatticeHandle blob, int32_t dataFormatVersion)) \
    X(void, hxKeyedDataBlob_enableModify, (LatticeHandle blob)) \
    X(void, hxKeyedDataBlob_disableModify, (LatticeHandle blob)) \
    X(int32_t, hxKeyedDataBlob_getStorageState, (LatticeHandle blob)) \
    X(void, hxKeyedDataBlob_clearModified, (LatticeHandle blob)) \
    X(int32_t, hxKeyedDataBlob_readFromFile, (LatticeHandle blob)) \
    X(int32_t, hxKeyedDataBlob_writeToFile, (LatticeHandle blob)) \
    X(char*, hxKeyedDataBlob_getKeyFromIndexR, (LatticeHandle blob, int32_t index)) \
    X(int32_t, hxKeyedDataBlob_getItemExists, (LatticeHandle blob, const char* key)) \
    X(int32_t, hxKeyedDataBlob_getItemType, (LatticeHandle blob, const char* key)) \
    X(void, hxKeyedDataBlob_putItemInt, (LatticeHandle blob, const char* key, int32_t value)) \
    X(int32_t, hxKeyedDataBlob_getItemInt, (LatticeHandle blob, const char* key, int32_t defaultValue)) \
    X(void, hxKeyedDataBlob_putItemByte, (LatticeHandle blob, const char* key, uint8_t value)) \
    X(uint8_t, hxKeyedDataBlob_getItemByte, (LatticeHandle blob, const char* key, uint8_t defaultValue)) \
    X(void, hxKeyedDataBlob_putItemFloat, (LatticeHandle blob, const char* key, float value)) \
    X(float, hxKeyedDataBlob_getItemFloat, (LatticeHandle blob, const char* key, float defaultValue)) \
    X(void, hxKeyedDataBlob_putItemHXString, (LatticeHandle blob, const char* key, LatticeHandle value)) \
    X(LatticeHandle, hxKeyedDataBlob_getItemHXStringR, (LatticeHandle blob, const char* key, LatticeHandle defaultValue)) \
    X(void, hxKeyedDataBlob_putItemCString, (LatticeHandle blob, const char* key, const char* value)) \
    X(char*, hxKeyedDataBlob_getItemCStringR, (LatticeHandle blob, const char* key, const char* defaultValue)) \
    X(void, hxKeyedDataBlob_putItemByteArray, (LatticeHandle blob, const char* key, LatticeHandle value)) \
    X(LatticeHandle, hxKeyedDataBlob_getItemByteArrayR, (LatticeHandle blob, const char* key, LatticeHandle defaultValue)) \
    X(void, hxKeyedDataBlob_putItemIntArray, (LatticeHandle blob, const char* key, LatticeHandle value)) \
    X(LatticeHandle, hxKeyedDataBlob_getItemIntArrayR, (LatticeHandle blob, const char* key, LatticeHandle defaultValue)) \
    X(void, hxKeyedDataBlob_putItemBlob, (LatticeHandle blob, const char* key, LatticeHandle value)) \
    X(LatticeHandle, hxKeyedDataBlob_getItemBlobR, (LatticeHandle blob, const char* key, LatticeHandle defaultValue))

/* Device timing and the app-rating prompt. */
#define LATTICE_DEVICE_ENTRIES(X) \
    X(int64_t, timing_getCurrentTime, (void)) \
    X(int32_t, timing_getCurrentTimeSynchronised, (void)) \
    X(void, appRate_setup, (const char* supportEmail, int32_t dismissDisableCount, int32_t significantEventCountInitialInstallFirstTime, int32_t significantEventCountInitialInstall, int32_t significantEventCountUpdateFirstTime, int32_t significantEventCountUpdate)) \
    X(int32_t, appRate_hasShownAtLeastOnce, (void)) \
    X(int32_t, appRate_raiseSignificantEvent, (void)) \
    X(void, appRate_dismissAppRate, (void)) \
    X(void, appRate_showAppReviewPage, (void)) \
    X(void, appRate_composeSupportEmail, (void))

/* The cloud service core and account records. */
#define LATTICE_CLOUD_ENTRIES(X) \
    X(void, cloudServices_serviceStart, (int32_t withOrphanedAccount)) \
    X(void, cloudServices_continueFromStartupMessage, (void)) \
    X(void, cloudServices_acceptDownloadedCloudData, (void)) \
    X(LatticeHandle, cloudServices_getUrlPath, (int32_t url)) \
    X(LatticeHandle, cloudServices_accessGameStateData, (const char* identifier)) \
    X(void, cloudServices_clearSummaryStatus, (void)) \
    X(void, cloudServices_switchAccount, (int32_t doSwitch)) \
    X(void, cloudServices_debugEnableLocalCloudStorage, (void)) \
    X(void, cloudServices_syncImmediately, (void)) \
    X(int32_t, cloudServices_unreachableForceRetry, (void)) \
    X(LatticeHandle, cloudServices_convertDisplayUIDToUserIDR, (const char* displayUID)) \
    X(void, cloudServices_registerEmailAddress, (const char* emailAddress, int32_t userAgreesAllowContact)) \
    X(void, cloudServices_sendEmailAsText, (const char* fromEmailAddress, const char* subject, const char* message)) \
    X(void, cloudServices_sendEmailAsHtml, (const char* fromEmailAddress, const char* subject, const char* message)) \
    X(int32_t, cloudServices_getEnabled, (void)) \
    X(int32_t, cloudServices_getSynchroniseStatus, (void)) \
    X(LatticeHandle, cloudServices_getUrlName, (void)) \
    X(int32_t, cloudServices_getUrl, (void)) \
    X(void, cloudServices_setUrl, (int32_t url)) \
    X(int32_t, cloudServices_getIsInStartupProcess, (void)) \
    X(LatticeHandle, cloudServices_getStartupMessage, (void)) \
    X(int32_t, cloudServices_getAccountSwitchRequired, (void)) \
    X(LatticeHandle, cloudServices_getSummaryStatus, (void)) \
    X(void, cloudServices_setSummaryStatus, (LatticeHandle summaryStatus)) \
    X(LatticeHandle, cloudServices_getGamerName, (void)) \
    X(void, cloudServices_setGamerName, (LatticeHandle gamerName)) \
    X(int32_t, cloudServices_getSaveGamePriority, (void)) \
    X(void, cloudServices_setSaveGamePriority, (int32_t priority)) \
    X(LatticeHandle, cloudServices_getNewAccountInformation, (void)) \
    X(LatticeHandle, cloudServices_getCurrentAccountInformation, (void)) \
    X(LatticeHandle, cloudServices_getOrphanedAccountInformation, (void)) \
    X(int32_t, cloudServices_getConsecutiveDaysOfUse, (void)) \
    X(int32_t, cloudServices_getDaysSinceInstall, (void)) \
    X(int32_t, cloudServices_getNextGameStateVersion, (void)) \
    X(const char*, cloudServices_getAppID, (void)) \
    X(LatticeHandle, cloudServices_getDisplayUIDR, (void)) \
    X(int32_t, cloudServices_getUnreachableRetryCountdown, (void)) \
    X(LatticeHandle, cloudServices_getActivityFeedString, (void)) \
    X(int32_t, cloudServices_getLastFailureErrorCode, (void)) \
    X(const char*, cloudServices_getLastFailureErrorString, (void)) \
    X(const char*, cloudAccountInfo_getUserID, (LatticeHandle accountInfo)) \
    X(const char*, cloudAccountInfo_getUserName, (LatticeHandle accountInfo)) \
    X(const char*, cloudAccountInfo_getUserSocialID, (LatticeHandle accountInfo)) \
    X(LatticeHandle, cloudAccountInfo_getSummaryStatus, (LatticeHandle accountInfo))

/* Cloud leaderboards and their score rows. */
#define LATTICE_LEADERBOARD_ENTRIES(X) \
    X(void, hxCloudLeaderboard_setScore, (LatticeHandle obj, double score, int64_t context)) \
    X(void, hxCloudLeaderboard_incrementScore, (LatticeHandle obj, double increment, int64_t context)) \
    X(LatticeHandle, hxCloudLeaderboard_getName, (LatticeHandle obj)) \
    X(LatticeHandle, hxCloudLeaderboard_getSubName, (LatticeHandle obj)) \
    X(int32_t, hxCloudLeaderboard_isSingle, (LatticeHandle obj)) \
    X(int32_t, hxCloudLeaderboard_isCollection, (LatticeHandle obj)) \
    X(int32_t, hxCloudLeaderboard_getGlobalTopScoreCount, (LatticeHandle obj)) \
    X(int32_t, hxCloudLeaderboard_getGlobalScoreCountAboveAndBelow, (LatticeHandle obj)) \
    X(LatticeHandle, hxCloudLeaderboard_getMyGlobalScore, (LatticeHandle obj)) \
    X(LatticeHandle, hxCloudLeaderboard_getMyFriendsScore, (LatticeHandle obj)) \
    X(LatticeHandle*, hxCloudLeaderboard_getGlobalScoresR, (LatticeHandle obj, int32_t* length)) \
    X(LatticeHandle*, hxCloudLeaderboard_getFriendsScoresR, (LatticeHandle obj, int32_t* length)) \
    X(double, hxCloudLeaderboardScore_getScore, (LatticeHandle obj)) \
    X(int64_t, hxCloudLeaderboardScore_getRank, (LatticeHandle obj)) \
    X(int64_t, hxCloudLeaderboardScore_getContext, (LatticeHandle obj)) \
    X(LatticeHandle, hxCloudLeaderboardScore_getUserID, (LatticeHandle obj)) \
    X(LatticeHandle, hxCloudLeaderboardScore_getUserName, (LatticeHandle obj)) \
    X(int32_t, hxCloudLeaderboardScore_isCurrentUserScore, (LatticeHandle obj)) \
    X(int32_t, hxCloudLeaderboardScore_isSentToServer, (LatticeHandle obj)) \
    X(LatticeHandle, cloudServices_getSingleLeaderboard, (const char* leaderboardName)) \
    X(LatticeHandle, cloudServices_getCollectionLeaderboard, (const char* leaderboardName, const char* subName))

/* Friends and friend requests. */
#define LATTICE_FRIENDS_ENTRIES(X) \
    X(int32_t, cloudServices_sendFriendRequest, (LatticeHandle userID)) \
    X(int32_t, cloudServices_removeFriend, (LatticeHandle socialFriend)) \
    X(int32_t, cloudServices_friendRequestsReceived, (void)) \
    X(int32_t, cloudServices_getNumberFriendsInvited, (void)) \
    X(int32_t, cloudServices_getNumberFriendsInvitesAccepted, (void)) \
    X(int32_t, cloudServices_getNumberFriends, (void)) \
    X(LatticeHandle*, cloudServices_friendRequestsReceivedR, (int32_t* arrayLength)) \
    X(LatticeHandle*, cloudServices_friendRequestsSentR, (int32_t* arrayLength)) \
    X(LatticeHandle*, cloudServices_friendList, (int32_t* arrayLength)) \
    X(int32_t, hxCloudFriendRequest_accept, (LatticeHandle obj)) \
    X(int32_t, hxCloudFriendRequest_decline, (LatticeHandle obj)) \
    X(LatticeHandle, hxCloudFriendRequest_getUserID, (LatticeHandle obj)) \
    X(LatticeHandle, hxCloudFriendRequest_getUserName, (LatticeHandle obj)) \
    X(int64_t, hxCloudFriendRequest_getExpiryTime, (LatticeHandle obj)) \
    X(int32_t, hxCloudFriendRequest_isReceivedFromAnotherUser, (LatticeHandle obj)) \
    X(int32_t, hxCloudFriendRequest_hasBeenActioned, (LatticeHandle obj)) \
    X(int32_t, hxCloudFriendRequest_hasBeenAccepted, (LatticeHandle obj)) \
    X(int32_t, hxCloudFriendRequest_hasBeenDeclined, (LatticeHandle obj))

/* Gifts. */
#define LATTICE_GIFT_ENTRIES(X) \
    X(int32_t, cloudServices_sendGift, (LatticeHandle userID, const char* giftID, int32_t giftAmount)) \
    X(int32_t, cloudServices_giftsUncollected, (void)) \
    X(LatticeHandle*, cloudServices_giftsReceivedR, (int32_t* arrayLength)) \
    X(LatticeHandle*, cloudServices_giftsSentR, (int32_t* arrayLength)) \
    X(int32_t, hxCloudGiftReceived_collect, (LatticeHandle obj)) \
    X(LatticeHandle, hxCloudGiftReceived_getID, (LatticeHandle obj)) \
    X(LatticeHandle, hxCloudGiftReceived_getSendingUserID, (LatticeHandle obj)) \
    X(LatticeHandle, hxCloudGiftReceived_getSendingUserName, (LatticeHandle obj)) \
    X(LatticeHandle, hxCloudGiftReceived_getTransactionID, (LatticeHandle obj)) \
    X(LatticeHandle, hxCloudGiftReceived_getRewardIdentifier, (LatticeHandle obj)) \
    X(int32_t, hxCloudGiftReceived_getRewardAmount, (LatticeHandle obj)) \
    X(int32_t, hxCloudGiftReceived_hasBeenActioned, (LatticeHandle obj)) \
    X(int32_t, hxCloudGiftReceived_hasBeenCollected, (LatticeHandle obj)) \
    X(LatticeHandle, hxCloudGiftSent_getReceivingUserID, (LatticeHandle obj)) \
    X(int64_t, hxCloudGiftSent_getSentTime, (LatticeHandle obj)) \
    X(int32_t, hxCloudGiftSent_hasBeenSent, (LatticeHandle obj))

/* Live-event types, live events and their groups. */
#define LATTICE_LIVE_EVENT_ENTRIES(X) \
    X(LatticeHandle, cloudServices_getLiveEventType, (const char* typeName)) \
    X(int32_t, hxCloudLiveEventType_getTypeID, (LatticeHandle obj)) \
    X(LatticeHandle, hxCloudLiveEventType_getTypeName, (LatticeHandle obj)) \
    X(int32_t, hxCloudLiveEventType_getLiveEventCount, (LatticeHandle obj)) \
    X(LatticeHandle, hxCloudLiveEventType_getLiveEventByIndex, (LatticeHandle obj, int32_t index)) \
    X(int32_t, hxCloudLiveEventType_getActiveLiveEventCount, (LatticeHandle obj)) \
    X(LatticeHandle, hxCloudLiveEventType_getActiveLiveEventByIndex, (LatticeHandle obj, int32_t index)) \
    X(int32_t, hxCloudLiveEventType_getFutureLiveEventCount, (LatticeHandle obj)) \
    X(LatticeHandle, hxCloudLiveEventType_getFutureLiveEventByIndex, (LatticeHandle obj, int32_t index)) \
    X(int32_t, hxCloudLiveEventType_getPastLiveEventCount, (LatticeHandle obj)) \
    X(LatticeHandle, hxCloudLiveEventType_getPastLiveEventByIndex, (LatticeHandle obj, int32_t index)) \
    X(LatticeHandle, hxCloudLiveEventType_getGlobalLeaderboard, (LatticeHandle obj)) \
    X(LatticeHandle, hxCloudLiveEventType_getLiveEventByEventID, (LatticeHandle obj, int32_t eventID)) \
    X(LatticeHandle, hxCloudLiveEventType_getLiveEventGroupByGroupID, (LatticeHandle obj, int32_t groupID)) \
    X(int32_t, hxCloudLiveEventType_isGlobalResultAttributeValid, (LatticeHandle obj, const char* attributeName)) \
    X(int32_t, hxCloudLiveEventType_incrementGlobalResultAttribute, (LatticeHandle obj, const char* attributeName, double incrementAmount)) \
    X(double, hxCloudLiveEventType_getGlobalResultAttributeValue, (LatticeHandle obj, const char* attributeName)) \
    X(int32_t, hxCloudLiveEvent_getEventID, (LatticeHandle obj)) \
    X(int32_t, hxCloudLiveEvent_isActiveEvent, (LatticeHandle obj)) \
    X(int32_t, hxCloudLiveEvent_isFutureEvent, (LatticeHandle obj)) \
    X(int32_t, hxCloudLiveEvent_isPastEvent, (LatticeHandle obj)) \
    X(int32_t, hxCloudLiveEvent_getSecondsRemaining, (LatticeHandle obj)) \
    X(int32_t, hxCloudLiveEvent_getSecondsUntilStart, (LatticeHandle obj)) \
    X(int32_t, hxCloudLiveEvent_isConfigAttributeValid, (LatticeHandle obj, const char* attributeName)) \
    X(int32_t, hxCloudLiveEvent_isConfigAttributeAnArray, (LatticeHandle obj, const char* attributeName)) \
    X(int32_t, hxCloudLiveEvent_getConfigAttributeAsInteger, (LatticeHandle obj, const char* attributeName, int32_t defaultValue)) \
    X(float, hxCloudLiveEvent_getConfigAttributeAsFloat, (LatticeHandle obj, const char* attributeName, float defaultValue)) \
    X(LatticeHandle, hxCloudLiveEvent_getConfigAttributeAsStringR, (LatticeHandle obj, const char* attributeName, LatticeHandle defaultValue)) \
    X(LatticeHandle, hxCloudLiveEvent_getConfigAttributeAsIntegerArrayR, (LatticeHandle obj, const char* attributeName)) \
    X(int32_t, hxCloudLiveEvent_isResultAttributeValid, (LatticeHandle obj, const char* attributeName)) \
    X(int32_t, hxCloudLiveEvent_incrementResultAttribute, (LatticeHandle obj, const char* attributeName, double incrementAmount)) \
    X(double, hxCloudLiveEvent_getResultAttributeValue, (LatticeHandle obj, const char* attributeName)) \
    X(int32_t, hxCloudLiveEvent_getLeaderboardCount, (LatticeHandle obj)) \
    X(LatticeHandle, hxCloudLiveEvent_getLeaderboardByIndex, (LatticeHandle obj, int32_t index)) \
    X(LatticeHandle, hxCloudLiveEvent_getLiveEventGroup, (LatticeHandle obj)) \
    X(int32_t, hxCloudLiveEventGroup_getGroupID, (LatticeHandle obj)) \
    X(LatticeHandle, hxCloudLiveEventGroup_getGroupName, (LatticeHandle obj)) \
    X(LatticeHandle, hxCloudLiveEventGroup_getGroupLeaderboard, (LatticeHandle obj)) \
    X(int32_t, hxCloudLiveEventGroup_isGroupResultAttributeValid, (LatticeHandle obj, const char* attributeName)) \
    X(int32_t, hxCloudLiveEventGroup_incrementGroupResultAttribute, (LatticeHandle obj, const char* attributeName, double incrementAmount)) \
    X(double, hxCloudLiveEventGroup_getGroupResultAttributeValue, (LatticeHandle obj, const char* attributeName))

/* User messages. */
#define LATTICE_USER_MESSAGE_ENTRIES(X) \
    X(LatticeHandle, hxCloudUserMessage_getID, (LatticeHandle message)) \
    X(LatticeHandle, hxCloudUserMessage_getType, (LatticeHandle message)) \
    X(LatticeHandle, hxCloudUserMessage_getPayloadR, (LatticeHandle message)) \
    X(int64_t, hxCloudUserMessage_getExpiryTime, (LatticeHandle message)) \
    X(int64_t, hxCloudUserMessage_getSentTime, (LatticeHandle message)) \
    X(LatticeHandle, hxCloudUserMessage_getSendingUserID, (LatticeHandle message)) \
    X(LatticeHandle, hxCloudUserMessage_getSendingUserName, (LatticeHandle message)) \
    X(int32_t, hxCloudUserMessage_isMarkedForDelete, (LatticeHandle message)) \
    X(int32_t, hxCloudUserMessage_removeMessage, (LatticeHandle message)) \
    X(int32_t, cloudServices_hasPendingUserMessages, (void)) \
    X(int32_t, cloudServices_hasPendingUserMessagesOfType, (const char* type)) \
    X(LatticeHandle*, cloudServices_getMessagesR, (int32_t* count)) \
    X(LatticeHandle*, cloudServices_getMessagesOfTypeR, (const char* type, int32_t* count)) \
    X(void, cloudServices_sendMessageToUser, (LatticeHandle userID, const char* messageType, const char* jsonPayload, int64_t lifetimeSeconds, const char* pushMessageID, int32_t overwriteIfExists)) \
    X(void, cloudServices_sendMessageToFriends, (const char* messageType, const char* jsonPayload, int64_t lifetimeSeconds, const char* pushMessageID, int32_t overwriteIfExists))

/* Checks of our own build: a callback of any shape raised from a library thread, with the
 * library's pointer-lifetime rule applied to its texts. Not used by the game. */
#define LATTICE_DIAGNOSTIC_ENTRIES(X) \
    X(void, hxDiagnostics_raiseCallback, (int32_t shape, int32_t callbackID, int64_t value1, int64_t value2, int64_t value3, const char* text)) \
    X(int32_t, hxDiagnostics_getLiveObjectCount, (void))

/* ---- Economy ----------------------------------------------------------------------------
 * Currencies, exchanges, item definitions, flash sales, owned items, inventories and slots,
 * key-values, levels and rewards. Definitions come from "lattice/Economy.json" in the
 * read-only folder; balances, owned items, slots and XP live in the library's store, one
 * transaction per change, so a change reported done survives a crash.
 *
 * Every handle here is borrowed and stays the same for the run. Refusals: awards, deductions
 * and escrow changes give -1 when refused (a negative amount, a deduction past the balance, an
 * overflow or a failed commit) and otherwise the new balance; no balance ever goes below zero.
 * Buying with a real-money currency needs a store that does not exist here: it answers false.
 * A bought or given item is equipped by autoEquip only once delivered. awardXP gives the XP it
 * added (0 for a refused amount); the bonuses of each level reached come in the same change.
 *
 * Regeneration: a regenerating currency below its maximum gains its amount every interval,
 * counted from the moment it fell below its maximum, on the wall clock and also while no
 * process runs (worked out from stored times). RegenerationTime is a full refill from zero:
 * interval x ceil(maximum / amount). NextRegenerateTime is the time left until the balance
 * reaches its maximum (0 when it is there): the wait for the next step plus one interval for
 * each step after it. So RegenerationTime / maximum is one unit's share, and a wait cut by
 * that share per unit is the wait for the maximum, as the energy screen works it out.
 * Durations are whole seconds; kqEconomyDiagnostics_setClockOffset moves the library's
 * clock for tests.
 */
#define LATTICE_ECONOMY_CURRENCY_ENTRIES(X) \
    X(int32_t, kqEconomyCurrency_getCurrencyCount, (void)) \
    X(LatticeHandle, kqEconomyCurrency_getCurrencyByIndex, (int32_t index)) \
    X(LatticeHandle, kqEconomyCurrency_getCurrencyByID, (const char* currencyID)) \
    X(const char*, kqEconomyCurrency_getID, (LatticeHandle currency)) \
    X(int32_t, kqEconomyCurrency_getType, (LatticeHandle currency)) \
    X(int64_t, kqEconomyCurrency_getBalance, (LatticeHandle currency)) \
    X(int64_t, kqEconomyCurrency_getDisplayBalance, (LatticeHandle currency)) \
    X(int64_t, kqEconomyCurrency_getEscrowBalance, (LatticeHandle currency)) \
    X(int32_t, kqEconomyCurrency_getRegenerates, (LatticeHandle currency)) \
    X(int32_t, kqEconomyCurrency_getRegenerationTime, (LatticeHandle currency)) \
    X(int32_t, kqEconomyCurrency_getRegenerationMaximum, (LatticeHandle currency)) \
    X(int32_t, kqEconomyCurrency_getNextRegenerateTime, (LatticeHandle currency)) \
    X(int32_t, kqEconomyCurrency_getRegenerationAmount, (LatticeHandle currency)) \
    X(int32_t, kqEconomyCurrency_getWillRegenerate, (LatticeHandle currency)) \
    X(float, kqEconomyCurrency_getCurrentMultiplier, (LatticeHandle currency)) \
    X(int32_t, kqEconomyCurrency_getRushPrice, (LatticeHandle currency, int32_t seconds)) \
    X(int64_t, kqEconomyCurrency_awardCurrency, (LatticeHandle currency, int64_t amount, int32_t applyMultiplier)) \
    X(int64_t, kqEconomyCurrency_deductCurrency, (LatticeHandle currency, int64_t amount)) \
    X(int64_t, kqEconomyCurrency_addCurrencyEscrow, (LatticeHandle currency, int64_t amount)) \
    X(int64_t, kqEconomyCurrency_removeCurrencyEscrow, (LatticeHandle currency, int64_t amount)) \
    X(int32_t, kqEconomyCurrency_getCurrencyExchangeCount, (LatticeHandle currency)) \
    X(LatticeHandle, kqEconomyCurrency_getCurrencyExchange, (LatticeHandle currency, int32_t index)) \
    X(const char*, kqEconomyCurrencyExchange_getID, (LatticeHandle exchange)) \
    X(int32_t, kqEconomyCurrencyExchange_canBuy, (LatticeHandle exchange)) \
    X(int32_t, kqEconomyCurrencyExchange_getGivenCurrencyAmount, (LatticeHandle exchange)) \
    X(LatticeHandle, kqEconomyCurrencyExchange_getTakenCurrency, (LatticeHandle exchange)) \
    X(int32_t, kqEconomyCurrencyExchange_getTakenCurrencyAmount, (LatticeHandle exchange)) \
    X(int32_t, kqEconomyCurrencyExchange_buy, (LatticeHandle exchange))

/* Works on three kinds of handle: the definition of an item, a flash sale, and an item owned, from
   which kqEconomyVirtualItem_getInfo leads back to its definition. The buying and giving entries
   answer with a truth value, so the item gained comes back through newItem. An item defined
   without a price can only be given, which is what the gift entry is for. Rushing is priced per
   started minute: at a rate of 2, a delivery with 61 seconds left counts as two minutes and costs
   4. The performance array is borrowed, so it must not go to freeUnmanagedArray. */
#define LATTICE_ECONOMY_ITEM_ENTRIES(X) \
    X(LatticeHandle, kqEconomyVirtualItemInfo_getVirtualItemInfoByID, (const char* itemID)) \
    X(int32_t, kqEconomyVirtualItemInfo_getGroupCount, (void)) \
    X(const char*, kqEconomyVirtualItemInfo_getGroupIDByIndex, (int32_t groupIndex)) \
    X(int32_t, kqEconomyVirtualItemInfo_getVirtualItemInfoCountInGroup, (const char* groupID)) \
    X(LatticeHandle, kqEconomyVirtualItemInfo_getVirtualItemInfoByGroupAndIndex, (const char* groupID, int32_t index)) \
    X(const char*, kqEconomyVirtualItemInfo_getID, (LatticeHandle info)) \
    X(const char*, kqEconomyVirtualItemInfo_getItemGroupID, (LatticeHandle info)) \
    X(int32_t, kqEconomyVirtualItemInfo_isConsumable, (LatticeHandle info)) \
    X(const char*, kqEconomyVirtualItemInfo_getConsumptionUnits, (LatticeHandle info)) \
    X(LatticeHandle, kqEconomyVirtualItemInfo_getPurchaseCurrency, (LatticeHandle info)) \
    X(int32_t, kqEconomyVirtualItemInfo_getPurchaseCurrencyAmount, (LatticeHandle info)) \
    X(LatticeHandle, kqEconomyVirtualItemInfo_getRushCurrency, (LatticeHandle info)) \
    X(int32_t, kqEconomyVirtualItemInfo_isOnSale, (LatticeHandle info)) \
    X(int32_t, kqEconomyVirtualItemInfo_getConsumableLife, (LatticeHandle info)) \
    X(int32_t, kqEconomyVirtualItemInfo_getLevelAvailableAt, (LatticeHandle info)) \
    X(int32_t, kqEconomyVirtualItemInfo_getInventorySlotCount, (LatticeHandle info)) \
    X(float, kqEconomyVirtualItemInfo_getXPMultiplier, (LatticeHandle info)) \
    X(const int32_t*, kqEconomyVirtualItemInfo_getGamePerformanceData, (LatticeHandle info, int32_t* length)) \
    X(int32_t, kqEconomyVirtualItemInfo_getDeliveryTime, (LatticeHandle info)) \
    X(int32_t, kqEconomyVirtualItemInfo_isMultipleOwnershipAllowed, (LatticeHandle info)) \
    X(float, kqEconomyVirtualItemInfo_getCurrencyMultiplier, (LatticeHandle info, const char* currencyID)) \
    X(int32_t, kqEconomyVirtualItemInfo_getCurrencyBonus, (LatticeHandle info, const char* currencyID)) \
    X(int32_t, kqEconomyVirtualItemInfo_canBuy, (LatticeHandle info, LatticeHandle inventory)) \
    X(int32_t, kqEconomyVirtualItemInfo_buy, (LatticeHandle info, LatticeHandle inventory, int32_t overwrite, int32_t autoEquip, LatticeHandle* newItem)) \
    X(int32_t, kqEconomyVirtualItemInfo_buyVariable, (LatticeHandle info, int32_t cost, LatticeHandle inventory, int32_t overwrite, int32_t autoEquip, LatticeHandle* newItem)) \
    X(int32_t, kqEconomyVirtualItemInfo_gift, (LatticeHandle info, LatticeHandle inventory, int32_t overwrite, int32_t autoEquip, int32_t overrideDependency, LatticeHandle* newItem)) \
    X(LatticeHandle, kqEconomyFlashSaleInfo_getPreferredFlashSale, (const char* groupID, int32_t overrideDependency)) \
    X(const char*, kqEconomyFlashSaleInfo_getID, (LatticeHandle sale)) \
    X(const char*, kqEconomyFlashSaleInfo_getGroupID, (LatticeHandle sale)) \
    X(LatticeHandle, kqEconomyFlashSaleInfo_getOfferItem, (LatticeHandle sale)) \
    X(int32_t, kqEconomyFlashSaleInfo_getOfferPrice, (LatticeHandle sale)) \
    X(int32_t, kqEconomyFlashSaleInfo_canAfford, (LatticeHandle sale)) \
    X(float, kqEconomyFlashSaleInfo_getDiscountPercentage, (LatticeHandle sale)) \
    X(int32_t, kqEconomyFlashSaleInfo_getPriority, (LatticeHandle sale)) \
    X(int32_t, kqEconomyFlashSaleInfo_canBeOffered, (LatticeHandle sale, int32_t overrideDependency)) \
    X(int32_t, kqEconomyFlashSaleInfo_buy, (LatticeHandle sale, LatticeHandle inventory, int32_t overwrite, int32_t autoEquip, int32_t overrideDependency, LatticeHandle* newItem)) \
    X(LatticeHandle, kqEconomyVirtualItem_getInfo, (LatticeHandle item)) \
    X(int32_t, kqEconomyVirtualItem_getRemainingConsumableLife, (LatticeHandle item)) \
    X(int32_t, kqEconomyVirtualItem_getRemainingDeliveryTime, (LatticeHandle item)) \
    X(int32_t, kqEconomyVirtualItem_isDelivered, (LatticeHandle item)) \
    X(int32_t, kqEconomyVirtualItem_isEquipped, (LatticeHandle item)) \
    X(int32_t, kqEconomyVirtualItem_canRushBuy, (LatticeHandle item)) \
    X(LatticeHandle, kqEconomyVirtualItem_getInventory, (LatticeHandle item)) \
    X(void, kqEconomyVirtualItem_forceDelivery, (LatticeHandle item)) \
    X(int32_t, kqEconomyVirtualItem_rushBuy, (LatticeHandle item))

/* Each count belongs to the lookup with the same filter: an index taken from the count for a group
   means a position among that group's items and not in the whole inventory, so it is wrong for
   kqEconomyInventory_getVirtualItemByIndex. Buying, burning or consuming can change what is held,
   so fetch the count again after such a call. A slot handle already stands for one slot of one
   inventory, which is why the slot entries take no inventory. In equipItem the slot comes first
   and the item second; both are plain handles, and a swap compiles. */
#define LATTICE_ECONOMY_INVENTORY_ENTRIES(X) \
    X(LatticeHandle, kqEconomyInventory_getRootInventory, (void)) \
    X(int32_t, kqEconomyInventory_getInventoryCount, (void)) \
    X(LatticeHandle, kqEconomyInventory_getInventoryByIndex, (int32_t index)) \
    X(LatticeHandle, kqEconomyInventory_getInventoryByID, (const char* inventoryID)) \
    X(const char*, kqEconomyInventory_getID, (LatticeHandle inventory)) \
    X(int32_t, kqEconomyInventory_hasItemByID, (LatticeHandle inventory, const char* itemID)) \
    X(int32_t, kqEconomyInventory_hasItemByIDEquipped, (LatticeHandle inventory, const char* itemID, int32_t recursiveSearch)) \
    X(int32_t, kqEconomyInventory_hasItemByIDEquippedInSlotByID, (LatticeHandle inventory, const char* itemID, const char* slotID)) \
    X(int32_t, kqEconomyInventory_hasItemByIDDelivered, (LatticeHandle inventory, const char* itemID)) \
    X(int32_t, kqEconomyInventory_consumeEquipped, (LatticeHandle inventory, const char* consumptionUnits)) \
    X(int32_t, kqEconomyInventory_getVirtualItemCount, (LatticeHandle inventory)) \
    X(LatticeHandle, kqEconomyInventory_getVirtualItemByIndex, (LatticeHandle inventory, int32_t index)) \
    X(LatticeHandle, kqEconomyInventory_getVirtualItemByID, (LatticeHandle inventory, const char* itemID)) \
    X(LatticeHandle, kqEconomyInventory_getVirtualItemByIDAndIndex, (LatticeHandle inventory, const char* itemID, int32_t index)) \
    X(int32_t, kqEconomyInventory_getVirtualItemCountByItemID, (LatticeHandle inventory, const char* itemID)) \
    X(int32_t, kqEconomyInventory_getVirtualItemCountByGroup, (LatticeHandle inventory, const char* groupID)) \
    X(LatticeHandle, kqEconomyInventory_getVirtualItemByGroupAndIndex, (LatticeHandle inventory, const char* groupID, int32_t index)) \
    X(int32_t, kqEconomyInventory_getInventorySlotCount, (LatticeHandle inventory)) \
    X(LatticeHandle, kqEconomyInventory_getInventorySlotByIndex, (LatticeHandle inventory, int32_t index)) \
    X(LatticeHandle, kqEconomyInventory_getInventorySlotByID, (LatticeHandle inventory, const char* slotID)) \
    X(int32_t, kqEconomyInventory_getInventorySlotCountByGroup, (LatticeHandle inventory, const char* groupID)) \
    X(LatticeHandle, kqEconomyInventory_getInventorySlotByGroupAndIndex, (LatticeHandle inventory, const char* groupID, int32_t index)) \
    X(const char*, kqEconomyInventorySlot_getID, (LatticeHandle slot)) \
    X(const char*, kqEconomyInventorySlot_getItemGroupID, (LatticeHandle slot)) \
    X(int32_t, kqEconomyInventorySlot_isEmpty, (LatticeHandle slot)) \
    X(LatticeHandle, kqEconomyInventorySlot_getCurrentItem, (LatticeHandle slot)) \
    X(int32_t, kqEconomyInventorySlot_hasDefaultItemDefinition, (LatticeHandle slot)) \
    X(LatticeHandle, kqEconomyInventorySlot_getDefaultItemInfo, (LatticeHandle slot)) \
    X(int32_t, kqEconomyInventorySlot_equipItem, (LatticeHandle slot, LatticeHandle item)) \
    X(int32_t, kqEconomyInventorySlot_unequipItem, (LatticeHandle slot)) \
    X(int32_t, kqEconomyInventorySlot_burnItem, (LatticeHandle slot))

/* The type tells which typed getter fits, and bonuses and rewards number theirs differently: 2 is
   XP for a level bonus but an item for a reward, while an item bonus is 3. Reading one with the
   other's numbers picks the wrong getter. A level's range excludes its maximum, so with levels of
   0 to 100 and 100 to 250, exactly 100 XP belongs to the second. The key-value entries write the
   number through a pointer because any int32_t, even 0 or -1, can be a real value. */
#define LATTICE_ECONOMY_PROGRESS_ENTRIES(X) \
    X(int32_t, kqEconomyKeyValue_getKeyValue, (const char* key, int32_t* value)) \
    X(int32_t, kqEconomyKeyValue_getKeyValueDefault, (const char* key, int32_t* value)) \
    X(int32_t, kqEconomyKeyValue_isKeyValueVariationSet, (const char* key)) \
    X(int32_t, kqEconomyKeyValue_getKeyValueCount, (void)) \
    X(int32_t, kqEconomyKeyValue_getKeyValueByIndex, (int32_t index, LatticeHandle* key)) \
    X(int32_t, kqEconomyLevel_getNumber, (LatticeHandle level)) \
    X(const char*, kqEconomyLevel_getID, (LatticeHandle level)) \
    X(void, kqEconomyLevel_getRange, (LatticeHandle level, int32_t* minimum, int32_t* maximum)) \
    X(int32_t, kqEconomyLevel_getBonusCount, (LatticeHandle level)) \
    X(LatticeHandle, kqEconomyLevel_getBonus, (LatticeHandle level, int32_t bonusIndex)) \
    X(int32_t, kqEconomyLevelBonus_getType, (LatticeHandle bonus)) \
    X(LatticeHandle, kqEconomyCurrencyLevelBonus_getGivenCurrency, (LatticeHandle bonus, int32_t* amount)) \
    X(int32_t, kqEconomyXPLevelBonus_getGivenXP, (LatticeHandle bonus)) \
    X(LatticeHandle, kqEconomyVirtualItemLevelBonus_getGivenVirtualItem, (LatticeHandle bonus)) \
    X(int32_t, kqEconomyLevel_awardXP, (int32_t xpAmount, int32_t applyMultiplier)) \
    X(int32_t, kqEconomyLevel_getCurrentXP, (void)) \
    X(int32_t, kqEconomyLevel_getCurrentLevel, (void)) \
    X(float, kqEconomyLevel_getCurrentXPMultiplier, (void)) \
    X(int32_t, kqEconomyLevel_getLevelCount, (void)) \
    X(LatticeHandle, kqEconomyLevel_getLevelByIndex, (int32_t levelIndex)) \
    X(int32_t, kqEconomyReward_getRewardCount, (void)) \
    X(LatticeHandle, kqEconomyReward_getRewardByIndex, (int32_t index, int32_t* type)) \
    X(LatticeHandle, kqEconomyReward_getRewardByID, (const char* rewardID, int32_t* type)) \
    X(const char*, kqEconomyReward_getID, (LatticeHandle reward)) \
    X(int32_t, kqEconomyReward_awardReward, (LatticeHandle reward)) \
    X(LatticeHandle, kqEconomyCurrencyReward_getRewardCurrency, (LatticeHandle reward, int32_t* amount)) \
    X(LatticeHandle, kqEconomyVirtualItemReward_getRewardItem, (LatticeHandle reward)) \
    X(void, kqEconomyDiagnostics_setClockOffset, (int64_t seconds))

/* Hands the caller's X on to the four economy lists, so the complete list below has to name the
   economy only once. A fifth list needs a backslash on what is now the last line, otherwise it
   falls outside the macro and is compiled as stray code. Keep an entry in just one of the lists: a
   repeated prototype would still compile in this header, but a user that makes one variable or one
   struct member per entry would get the same name twice. */
#define LATTICE_ECONOMY_ENTRIES(X) \
    LATTICE_ECONOMY_CURRENCY_ENTRIES(X) \
    LATTICE_ECONOMY_ITEM_ENTRIES(X) \
    LATTICE_ECONOMY_INVENTORY_ENTRIES(X) \
    LATTICE_ECONOMY_PROGRESS_ENTRIES(X)
/* ---- end of the economy ---------------------------------------------------------------- */
/* ---- Social services, notifications and analytics ----------------------------------
 * Service types are 0 (none) to 7; the Local service (7) is the one this build provides.
 * Names are NUL-terminated UTF-8 read during the call. Picture, score-table and remote
 * registration answers arrive once, through the P and B callbacks, under the id given. */
#define LATTICE_SOCIAL_SERVICES_ENTRIES(X) \
    X(void, hvSocialServices_setupLeaderboards, (int32_t count, const char* const* names, const char* const* identifiers)) \
    X(void, hvSocialServices_setupAchievements, (int32_t count, const char* const* names, const char* const* identifiers)) \
    X(void, hvSocialServices_initialise, (void)) \
    X(int32_t, hvSocialServices_getPrimaryScoresService, (void)) \
    X(int32_t, hvSocialServices_getPrimaryFriendsService, (void)) \
    X(int32_t, hvSocialServices_getPrimaryPostingService, (void)) \
    X(int32_t, hvSocialServices_getPrimaryChallengeService, (void)) \
    X(int32_t, hvSocialServices_getPrimaryDemographicsService, (void)) \
    X(int32_t, hvSocialServices_getPrimaryVoiceChatService, (void)) \
    X(void, hvSocialServices_authenticateForService, (int32_t serviceType, int32_t userInitiated)) \
    X(void, hvSocialServices_unauthenticateForService, (int32_t serviceType)) \
    X(int32_t, hvSocialServices_getAuthenticationState, (int32_t serviceType)) \
    X(LatticeHandle, hvSocialServices_getHashedUserIDR, (int32_t serviceType)) \
    X(LatticeHandle, hvSocialServices_getDisplayNameR, (int32_t serviceType))

/* kqEconomy handles have no place here: the scores handle comes from
   hxSocialScores_getSocialScores for one service. hxSocialScores_requestScoreTable is the
   exception and takes the service type itself; its table comes later through a callback with the
   given callbackID. The table handle then serves getRowCount and getRow and, coming by callback,
   has to be read or retained before the next pump. Scores go in as int32_t and contexts as
   int64_t, while a row gives both as uint64_t: a context of -1 converted to that type is
   18446744073709551615, so cast it back before comparing. */
#define LATTICE_SOCIAL_SCORES_ENTRIES(X) \
    X(LatticeHandle, hxSocialScores_getSocialScores, (int32_t serviceType)) \
    X(void, hxSocialScores_displayLeaderboards, (LatticeHandle scores)) \
    X(void, hxSocialScores_displayAchievements, (LatticeHandle scores)) \
    X(void, hxSocialScores_setScore, (LatticeHandle scores, const char* leaderboardName, int32_t score, int64_t context)) \
    X(int32_t, hxSocialScores_getScore, (LatticeHandle scores, const char* leaderboardName)) \
    X(int32_t, hxSocialScores_getRank, (LatticeHandle scores, const char* leaderboardName)) \
    X(int64_t, hxSocialScores_getContext, (LatticeHandle scores, const char* leaderboardName)) \
    X(void, hxSocialScores_displayLeaderboard, (LatticeHandle scores, const char* leaderboardName)) \
    X(void, hxSocialScores_requestScoreTable, (int32_t serviceType, const char* leaderboardName, int32_t firstRow, int32_t numberOfRows, int32_t callbackID)) \
    X(int32_t, hxSocialScores_getAchievement, (LatticeHandle scores, const char* achievementName)) \
    X(void, hxSocialScores_setAchievement, (LatticeHandle scores, const char* achievementName, int32_t percentComplete)) \
    X(int32_t, hxScoreTable_getRowCount, (LatticeHandle table)) \
    X(int32_t, hxScoreTable_getRow, (LatticeHandle table, int32_t rowIndex, int32_t* rank, uint64_t* score, uint64_t* context, LatticeHandle* playerName))

/* Three kinds of handle build on each other: the friends of one service, a single friend, and a
   mapping that ties that friend to one service. The two profile-image entries named after
   hxSocialFriend want the mapping and not the friend, a mistake the compiler cannot catch. To get
   a picture, take a friend, then getFriendMappingByService, and pass that mapping on with a
   callbackID. The image getters end in R, so the caller owes each result a hxObject_release,
   whereas the names and ids are borrowed and must not be freed. */
#define LATTICE_SOCIAL_FRIENDS_ENTRIES(X) \
    X(LatticeHandle, hxSocialFriends_getSocialFriends, (int32_t serviceType)) \
    X(int32_t, hxSocialFriends_getBaseFriendCount, (void)) \
    X(LatticeHandle, hxSocialFriends_getBaseFriend, (int32_t friendIndex)) \
    X(int32_t, hxSocialFriends_getFriendCount, (LatticeHandle friends)) \
    X(LatticeHandle, hxSocialFriends_getFriend, (LatticeHandle friends, int32_t friendIndex)) \
    X(void, hxSocialFriends_requestMyProfileImage, (LatticeHandle friends, int32_t width, int32_t height, int32_t callbackID)) \
    X(LatticeHandle, hxSocialFriends_getMyProfileImageR, (LatticeHandle friends, int32_t width, int32_t height)) \
    X(const char*, hxSocialFriend_getUserID, (LatticeHandle socialFriend)) \
    X(const char*, hxSocialFriend_getUserName, (LatticeHandle socialFriend)) \
    X(LatticeHandle, hxSocialFriend_getSummaryStatus, (LatticeHandle socialFriend)) \
    X(int32_t, hxSocialFriend_isGameFriend, (LatticeHandle socialFriend)) \
    X(int32_t, hxSocialFriend_getMappingCount, (LatticeHandle socialFriend)) \
    X(LatticeHandle, hxSocialFriend_getFriendMappingByService, (LatticeHandle socialFriend, int32_t serviceType)) \
    X(LatticeHandle, hxSocialFriend_getFriendMappingByIndex, (LatticeHandle socialFriend, int32_t mappingIndex)) \
    X(void, hxSocialFriend_requestProfileImage, (LatticeHandle mapping, int32_t width, int32_t height, int32_t callbackID)) \
    X(LatticeHandle, hxSocialFriend_getProfileImageR, (LatticeHandle mapping, int32_t width, int32_t height)) \
    X(int32_t, hxSocialFriendMapping_getServiceType, (LatticeHandle mapping)) \
    X(const char*, hxSocialFriendMapping_getSocialID, (LatticeHandle mapping)) \
    X(const char*, hxSocialFriendMapping_getName, (LatticeHandle mapping)) \
    X(const char*, hxSocialFriendMapping_getSocialHash, (LatticeHandle mapping))

/* Posting and challenges have a handle each, both fetched by service type, and one must not be
   used for the other. All the actions return void, so a caller learns nothing about success from
   the call itself. hxSocialPosting_publish takes five texts in a row, and only their order tells a
   link from a caption. captureScreenshot returns no picture and publishScreenshot asks for none,
   so whatever joins the two steps is kept behind the posting handle, and both calls need the same
   one. In the invitation the message comes before the title. */
#define LATTICE_SOCIAL_POSTING_ENTRIES(X) \
    X(LatticeHandle, hxSocialPosting_getSocialPosting, (int32_t serviceType)) \
    X(void, hxSocialPosting_publish, (LatticeHandle posting, const char* name, const char* link, const char* caption, const char* pictureURL, const char* description)) \
    X(void, hxSocialPosting_captureScreenshot, (LatticeHandle posting)) \
    X(void, hxSocialPosting_publishScreenshot, (LatticeHandle posting, const char* comment)) \
    X(int32_t, hxSocialPosting_canTakeScreenshots, (LatticeHandle posting)) \
    X(LatticeHandle, hxSocialChallenge_getSocialChallenge, (int32_t serviceType)) \
    X(void, hxSocialChallenge_sendInviteToFriends, (LatticeHandle challenge, const char* message, const char* title))

/* Times are seconds since 2001-01-01 00:00 UTC; delays whole seconds. */
#define LATTICE_NOTIFICATION_ENTRIES(X) \
    X(void, hvNotifications_showNotificationNow, (const char* identifier, const char* body, const char* action, LatticeHandle userData)) \
    X(void, hvNotifications_showNotificationAtTime, (const char* identifier, int32_t secondsSince2001, const char* body, const char* action, LatticeHandle userData)) \
    X(void, hvNotifications_showNotificationDelayed, (const char* identifier, int32_t delaySeconds, const char* body, const char* action, LatticeHandle userData)) \
    X(void, hvNotifications_cancelNotification, (const char* identifier)) \
    X(void, hvNotifications_cancelAllNotifications, (void)) \
    X(int32_t, hvNotifications_getNotificationResponseCount, (void)) \
    X(LatticeHandle, hvNotifications_getNotificationResponse, (int32_t responseIndex)) \
    X(void, hvNotifications_registerForRemoteNotifications, (int32_t callbackID, int32_t sandbox)) \
    X(const char*, hvNotificationResponse_getIdentifier, (LatticeHandle response)) \
    X(LatticeHandle, hvNotificationResponse_getUserData, (LatticeHandle response)) \
    X(void, hvNotificationResponse_markAsFinished, (LatticeHandle response))

/* Analytics: events are appended as JSON lines to "Analytics.jsonl" in the persistent
 * data folder while the service is enabled. */
#define LATTICE_WATCHTOWER_ENTRIES(X) \
    X(void, hvWatchtower_setupUsageGoals, (int32_t count, const char* const* names, const int32_t* indices)) \
    X(void, hvWatchtower_setupDashboardLights, (int32_t count, const char* const* names, const int32_t* indices, const int32_t* pages)) \
    X(void, hvWatchtower_setupFunnels, (int32_t count, const char* const* names, const int32_t* indices, const int32_t* pages)) \
    X(void, hvWatchtower_setupSnapshotEntries, (int32_t count, const char* const* names, const int32_t* indices)) \
    X(void, hvWatchtower_logCoreGameplayStart, (const char* gameModeName, const char* difficultyName)) \
    X(void, hvWatchtower_logCoreGameplayEnd, (int32_t resultValue1, int32_t resultValue2, int32_t endMode)) \
    X(void, hvWatchtower_logUsageGoal, (const char* usageGoalName)) \
    X(void, hvWatchtower_logDashboardLight, (const char* dashboardLightName)) \
    X(void, hvWatchtower_logFunnelStart, (const char* funnelName)) \
    X(void, hvWatchtower_logFunnelStep, (const char* funnelName, const char* stepName, int32_t stepIndex, const char* metaData)) \
    X(void, hvWatchtower_logFunnelEnd, (const char* funnelName)) \
    X(void, hvWatchtower_snapshotUserDataStart, (int32_t userProgress)) \
    X(void, hvWatchtower_snapshotUserDataValue, (const char* dataName, float value)) \
    X(void, hvWatchtower_snapshotUserDataEnd, (void)) \
    X(int32_t, hvWatchtower_getEnabled, (void)) \
    X(void, hvWatchtower_setEnabled, (int32_t enabled)) \
    X(void, hvWatchtower_setDataSendInterval, (int32_t seconds)) \
    X(LatticeHandle, hvWatchtower_createEventDictionaryR, (int32_t capacity)) \
    X(void, hvWatchtower_addAttributeInteger, (LatticeHandle dictionary, const char* attributeName, int32_t value)) \
    X(void, hvWatchtower_addAttributeFloat, (LatticeHandle dictionary, const char* attributeName, float value)) \
    X(void, hvWatchtower_addAttributeString, (LatticeHandle dictionary, const char* attributeName, const char* value)) \
    X(void, hvWatchtower_sendEventDictionary, (LatticeHandle dictionary, const char* eventName))

/* Checks of our own build: the local notifications stored. Not used by the game. */
#define LATTICE_SOCIAL_DIAGNOSTIC_ENTRIES(X) \
    X(int32_t, hxDiagnostics_getScheduledNotificationCount, (void))

/* Gathers seven lists under one name and takes in notifications and analytics too, despite the
   name. The notification count used for checks has its own list here and is not part of
   LATTICE_DIAGNOSTIC_ENTRIES, so a user who expands only that one will miss it. Order has no
   effect on prototypes or on looking entries up by name, but a user that numbers the entries or
   lays them out in a table gets new positions for everything behind an insertion. Such users must
   be rebuilt together. */
#define LATTICE_SOCIAL_FAMILIES(X) \
    LATTICE_SOCIAL_SERVICES_ENTRIES(X) \
    LATTICE_SOCIAL_SCORES_ENTRIES(X) \
    LATTICE_SOCIAL_FRIENDS_ENTRIES(X) \
    LATTICE_SOCIAL_POSTING_ENTRIES(X) \
    LATTICE_NOTIFICATION_ENTRIES(X) \
    LATTICE_WATCHTOWER_ENTRIES(X) \
    LATTICE_SOCIAL_DIAGNOSTIC_ENTRIES(X)
/* ---- end of social services, notifications and analytics ---------------------------- */

#define LATTICE_BRIDGE_ENTRIES(X) \
    LATTICE_CORE_ENTRIES(X) \
    LATTICE_OBJECT_ENTRIES(X) \
    LATTICE_BLOB_ENTRIES(X) \
    LATTICE_DEVICE_ENTRIES(X) \
    LATTICE_CLOUD_ENTRIES(X) \
    LATTICE_LEADERBOARD_ENTRIES(X) \
    LATTICE_FRIENDS_ENTRIES(X) \
    LATTICE_GIFT_ENTRIES(X) \
    LATTICE_LIVE_EVENT_ENTRIES(X) \
    LATTICE_USER_MESSAGE_ENTRIES(X) \
    LATTICE_DIAGNOSTIC_ENTRIES(X) \
    LATTICE_ECONOMY_ENTRIES(X) \
    LATTICE_SOCIAL_FAMILIES(X)

#if defined(__GNUC__)
/* The SDK finds entries by name at run time, which works only for symbols the library exports.
   When a library is built with hidden visibility as the default, a function without this attribute
   is missing from the dynamic symbol table, and the lookup fails although the code is there. Clang
   defines __GNUC__ too and takes this branch. For other compilers the macro is empty, so there the
   build has to arrange the export by other means. It stands before the result type, a position
   where GCC and Clang accept attributes. */
#define LATTICE_BRIDGE_EXPORT __attribute__((visibility("default")))
#else
#define LATTICE_BRIDGE_EXPORT
#endif

/* Turns one list entry into a prototype. The parameters come with their own parentheses, which
   keeps the commas inside from splitting them into further macro arguments and lets them be pasted
   right behind the name: X(float, f, (int32_t a, float b)) gives float f(int32_t a, float b); with
   the export attribute in front. The result type has no such protection and must not contain a
   comma. Entries without parameters say (void), since empty parentheses declare no parameter check
   in C before C23. */
#define LATTICE_BRIDGE_DECLARE(result, name, parameters) LATTICE_BRIDGE_EXPORT result name parameters;
/* Declares every entry point within extern "C", so the exported names carry no C++ mangling and
   can be looked up exactly as written in the lists. A C++ definition that sees this header and
   repeats the signature takes its C linkage from here; one that differs only in its result type is
   rejected. With other parameters it would count as an overload and leave the declared entry
   undefined, so change list and definition together. The helper macro ends with this use, while
   the lists stay defined for others to expand with their own X. */
LATTICE_BRIDGE_ENTRIES(LATTICE_BRIDGE_DECLARE)
#undef LATTICE_BRIDGE_DECLARE

#ifdef __cplusplus
}
#endif

#endif /* LATTICE_BRIDGE_H */
