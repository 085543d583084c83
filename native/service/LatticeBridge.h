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

typedef intptr_t LatticeHandle;

typedef void (*LatticeDebugDelegate)(int32_t errorLevel, const char* debugString);
typedef void (*LatticeDelegateV)(int32_t id);
typedef void (*LatticeDelegateB)(int32_t id, int32_t value);
typedef void (*LatticeDelegateI)(int32_t id, int32_t value);
typedef void (*LatticeDelegateP)(int32_t id, intptr_t value);
typedef void (*LatticeDelegateII)(int32_t id, int32_t value1, int32_t value2);
typedef void (*LatticeDelegateIP)(int32_t id, int32_t value1, intptr_t value2);
typedef void (*LatticeDelegateLL)(int32_t id, int64_t value1, int64_t value2);
typedef void (*LatticeDelegatePB)(int32_t id, intptr_t value1, int32_t value2);
typedef void (*LatticeDelegatePI)(int32_t id, intptr_t value1, int32_t value2);
typedef void (*LatticeDelegatePL)(int32_t id, intptr_t value1, int64_t value2);
typedef void (*LatticeDelegatePP)(int32_t id, intptr_t value1, intptr_t value2);
typedef void (*LatticeDelegateIPI)(int32_t id, int32_t value1, intptr_t value2, int32_t value3);
typedef void (*LatticeDelegatePLL)(int32_t id, intptr_t value1, int64_t value2, int64_t value3);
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
    LATTICE_DIAGNOSTIC_ENTRIES(X)

#if defined(__GNUC__)
#define LATTICE_BRIDGE_EXPORT __attribute__((visibility("default")))
#else
#define LATTICE_BRIDGE_EXPORT
#endif

#define LATTICE_BRIDGE_DECLARE(result, name, parameters) LATTICE_BRIDGE_EXPORT result name parameters;
LATTICE_BRIDGE_ENTRIES(LATTICE_BRIDGE_DECLARE)
#undef LATTICE_BRIDGE_DECLARE

#ifdef __cplusplus
}
#endif

#endif /* LATTICE_BRIDGE_H */
